/*
 * Reads and writes INI settings files while keeping every untouched byte: comments, blank lines,
 * damaged lines, key spelling, line endings, the byte-order mark and UTF-8 or UTF-16 encoding.
 * Every public call loads the whole file into a Document of Line records, each holding raw bytes
 * and a line ending plus the kind, name and value parsed from them. Readers match section and key
 * names case-insensitively, and the first occurrence wins. Writers edit the line list, serialize
 * it and write only when the bytes changed. WriteString quotes values that reading would trim or
 * unquote and refuses names and values that could not be read back.
 */
#include "IniFile.h"

#include "Exception.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace quillet {
namespace {

// The mark found on load is remembered and written back unchanged.
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

enum class LineKind { Other, Section, Key };

// One physical line. raw holds its bytes (UTF-8) without the line ending; kind, name and value
// are what the parser made of it. Lines of kind Other are comments, blanks and damaged lines.
struct Line {
    QByteArray raw;
    // eol is "\n", "\r\n" or empty for a last line without one; only raw and eol are serialized,
    // while kind, name and value come from raw.
    QByteArray eol;
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

enum class Encoding { Utf8, Utf16Le, Utf16Be };

// encoding and bom from loading are reused on saving so the file keeps its form, and eol is the
// first line ending seen, used for lines this code adds.
struct Document {
    Encoding encoding = Encoding::Utf8;
    QByteArray bom;
    QByteArray eol = "\n";
    std::vector<Line> lines;
};

// Case is ignored, so "Window" and "WINDOW" name the same section or key.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only one pair of matching quotes is stripped: "\"a b\"" gives a b, while "\"a'" and a lone "\""
// stay as they are.
QString UnquoteValue(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

void ParseLine(Line& line) {
    const QString text = QString::fromUtf8(line.raw).trimmed();
    line.kind = LineKind::Other;
    line.name.clear();
    line.value.clear();
    // Lines are trimmed before the test, so "  ; note" is a comment too.
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return;
    if (text.startsWith(QLatin1Char('['))) {
        // A header missing its "]" still opens a section, so the keys below it do not leak
        // into the section before.
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        // "[ Main ] ; x" gives Main, and "[Main" without its close also gives Main.
        line.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return;
    }
    // Only the first '=' splits the line, so "a=b=c" is key a with value b=c; a line with no '='
    // or starting with one stays Other.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return;
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty())
        return;
    line.kind = LineKind::Key;
    line.name = key;
    // The value is trimmed, then unquoted: a = "  x " reads as the five characters between the
    // quotes.
    line.value = UnquoteValue(text.mid(eq + 1).trimmed());
}

// A preceding '\r' goes into eol with the '\n', so raw never holds line-ending bytes. Text after
// the last newline becomes a line with empty eol, and a file ending in a newline adds no empty
// line.
void SplitLines(const QByteArray& bytes, Document& doc) {
    bool eolSeen = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.raw = bytes.mid(start);
            start = bytes.size();
        } else {
            qsizetype end = nl;
            if (end > start && bytes.at(end - 1) == '\r')
                --end;
            line.raw = bytes.mid(start, end - start);
            line.eol = bytes.mid(end, nl + 1 - end);
            start = nl + 1;
            if (!eolSeen) {
                doc.eol = line.eol;
                eolSeen = true;
            }
        }
        ParseLine(line);
        doc.lines.push_back(std::move(line));
    }
}

// Reads and parses the file. A missing file is an empty document. When the file exists but
// cannot be read, a reader sees it as empty while a writer must not replace it.
Document Load(const QString& path, bool forWrite) {
    Document doc;
    QFile file(path);
    // A missing file is empty for readers and writers alike, so the first write creates it.
    if (!file.exists())
        return doc;
    if (!file.open(QIODevice::ReadOnly)) {
        if (forWrite)
            throw Exception(
                QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
        return doc;
    }
    QByteArray bytes = file.readAll();
    // A UTF-8 mark is only stripped, and UTF-16 text is converted to UTF-8, so parsing always
    // works on UTF-8 bytes.
    if (bytes.startsWith(Utf8Bom)) {
        doc.bom = Utf8Bom;
        bytes.remove(0, Utf8Bom.size());
    } else if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom)) {
        // Hand-edited files saved as "Unicode" by Windows editors.
        const bool le = bytes.startsWith(Utf16LeBom);
        doc.encoding = le ? Encoding::Utf16Le : Encoding::Utf16Be;
        doc.bom = bytes.left(2);
        QStringDecoder decode(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decode(bytes.mid(2));
        bytes = text.toUtf8();
    }
    SplitLines(bytes, doc);
    return doc;
}

// Joining raw and eol for every line reproduces the bytes read, so an unchanged UTF-8 document
// serializes to exactly what was loaded.
QByteArray Serialize(const Document& doc) {
    QByteArray body;
    for (const Line& line : doc.lines) {
        body += line.raw;
        body += line.eol;
    }
    if (doc.encoding == Encoding::Utf8)
        return doc.bom + body;
    QStringEncoder encode(doc.encoding == Encoding::Utf16Le ? QStringEncoder::Utf16LE
                                                            : QStringEncoder::Utf16BE);
    const QByteArray encoded = encode(QString::fromUtf8(body));
    return doc.bom + encoded;
}

// Nothing is written when the bytes match, so storing a value that is already there leaves the
// file untouched.
void Save(const QString& path, const Document& doc, const QByteArray& before) {
    const QByteArray after = Serialize(doc);
    if (after != before)
        WriteFileAtomically(path, after);
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Edge spaces would be trimmed on reading, a ']' would end the header early and a line break would
// split it.
void CheckSectionName(const QString& section) {
    if (section.isEmpty() || section != section.trimmed() || section.contains(QLatin1Char(']')) ||
        HasLineBreak(section))
        throw Exception(QStringLiteral("Invalid INI section name \"%1\".").arg(section));
}

void CheckKeyName(const QString& key) {
    // A '=' would split the key, a leading '[' or ';' would turn the line into a header or
    // comment, and edge spaces would be trimmed on reading.
    if (key.isEmpty() || key != key.trimmed() || key.contains(QLatin1Char('=')) ||
        key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) || HasLineBreak(key))
        throw Exception(QStringLiteral("Invalid INI key name \"%1\".").arg(key));
}

// The value as it goes after "=": quoted when reading would otherwise trim or unquote it.
QString EncodeValue(const QString& key, const QString& value) {
    if (HasLineBreak(value))
        throw Exception(QStringLiteral("The value of \"%1\" cannot hold a line break.").arg(key));
    // " x" is written as "\" x\"", and 'a' in single quotes as "\"'a'\"", so reading back gives
    // exactly the value passed in.
    if (value != value.trimmed() || UnquoteValue(value) != value)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// Calls f(index, line) for every key line that lies in a section named section.
template <typename F> void ForEachKeyIn(const Document& doc, const QString& section, F&& f) {
    // Keys above the first header belong to no section and are never visited, while every section
    // with a matching name is visited in file order.
    bool inside = false;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == LineKind::Section)
            inside = SameName(line.name, section);
        else if (inside && line.kind == LineKind::Key)
            f(i, line);
    }
}

std::optional<QString> Find(const Document& doc, const QString& section, const QString& key) {
    std::optional<QString> found;
    ForEachKeyIn(doc, section, [&](size_t, const Line& line) {
        // Only the first match counts, so a key repeated later or in a second section of the same
        // name is hidden.
        if (!found && SameName(line.name, key))
            found = line.value;
    });
    return found;
}

Line MakeLine(const QString& text, const QByteArray& eol) {
    // The text is parsed like a loaded line, so an added line carries the kind, name and value a
    // reload would give it.
    Line line;
    line.raw = text.toUtf8();
    line.eol = eol;
    ParseLine(line);
    return line;
}

} // namespace

// Only the path is stored; every call reads the file afresh, so it sees changes made on disk
// between calls.
TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

bool TIniFile::SectionExists(const QString& section) const {
    const Document doc = Load(fileName_, false);
    for (const Line& line : doc.lines)
        if (line.kind == LineKind::Section && SameName(line.name, section))
            return true;
    return false;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return Find(Load(fileName_, false), section, key).has_value();
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    // Duplicate headers are listed once, in the spelling of their first occurrence.
    for (const Line& line : Load(fileName_, false).lines)
        if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    // Keys come from every section of that name, each listed once in its first-seen spelling.
    ForEachKeyIn(Load(fileName_, false), section, [&](size_t, const Line& line) {
        if (!keys.contains(line.name, Qt::CaseInsensitive))
            keys.append(line.name);
    });
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    QStringList keys;
    QStringList lines;
    ForEachKeyIn(Load(fileName_, false), section, [&](size_t, const Line& line) {
        // A repeated key is hidden behind its first occurrence, as for every other read.
        if (keys.contains(line.name, Qt::CaseInsensitive))
            return;
        keys.append(line.name);
        // The line is rebuilt from parsed parts, so `a = "x"` in the file becomes a=x here.
        lines.append(line.name + QLatin1Char('=') + line.value);
    });
    return lines;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& fallback) const {
    return Find(Load(fileName_, false), section, key).value_or(fallback);
}

// fallback is returned when the key is missing or its text is no whole 32-bit number, for example
// "12abc" or "3000000000".
qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 fallback) const {
    const std::optional<QString> text = Find(Load(fileName_, false), section, key);
    qint32 value = 0;
    return text && TryParseInteger(*text, value) ? value : fallback;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    // The value is stored as an integer, so any non-zero number reads as true and a non-number
    // yields fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double fallback) const {
    // Missing, unparsable or non-finite text yields fallback.
    const std::optional<QString> text = Find(Load(fileName_, false), section, key);
    double value = 0;
    return text && TryParseFloat(*text, value) ? value : fallback;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // The checks run before the file is loaded, so invalid input throws without touching the file.
    CheckSectionName(section);
    CheckKeyName(key);
    const QString encoded = EncodeValue(key, value);
    Document doc = Load(fileName_, true);
    // The serialized unchanged document is the baseline Save compares against.
    const QByteArray before = Serialize(doc);

    // Replace the first occurrence in place, keeping the key's spelling and line ending.
    std::optional<size_t> existing;
    ForEachKeyIn(doc, section, [&](size_t i, const Line& line) {
        if (!existing && SameName(line.name, key))
            existing = i;
    });
    if (existing) {
        Line& line = doc.lines[*existing];
        const QString text = QString::fromUtf8(line.raw);
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // head keeps the key as the file spells it, so "Width" stays "Width" when written as
        // "width".
        const QString head = text.left(eq).trimmed();
        // Keep the line's exact bytes when it already holds this value.
        if (text.mid(eq + 1).trimmed() != encoded)
            line = MakeLine(head + QLatin1Char('=') + encoded, line.eol);
        Save(fileName_, doc, before);
        return;
    }

    // A last line without an ending gets the document's eol, so the new line does not join it.
    if (!doc.lines.empty() && doc.lines.back().eol.isEmpty())
        doc.lines.back().eol = doc.eol;
    const Line newLine = MakeLine(key + QLatin1Char('=') + encoded, doc.eol);

    // Append to the first section of that name, after its last key.
    std::optional<size_t> header;
    std::optional<size_t> lastKey;
    // This finds the first header of that name, and the loop stops at the next header after it.
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind != LineKind::Section)
            continue;
        if (header)
            break;
        if (SameName(line.name, section))
            header = i;
    }
    if (header) {
        size_t insertAt = *header + 1;
        for (size_t i = *header + 1; i < doc.lines.size(); ++i) {
            if (doc.lines[i].kind == LineKind::Section)
                break;
            if (doc.lines[i].kind == LineKind::Key)
                lastKey = i;
        }
        // Inserting after the last key rather than before the next header leaves the blank lines
        // and comments that end the section in place; a section without keys gets the key right
        // after its header.
        if (lastKey)
            insertAt = *lastKey + 1;
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    } else {
        // When no such section exists, the header and key go at the end of the file.
        doc.lines.push_back(MakeLine(QLatin1Char('[') + section + QLatin1Char(']'), doc.eol));
        doc.lines.push_back(newLine);
    }
    Save(fileName_, doc, before);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FormatFloat(value));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    // A missing file has nothing to delete, so it is neither loaded nor written.
    if (!QFileInfo::exists(fileName_))
        return;
    Document doc = Load(fileName_, true);
    const QByteArray before = Serialize(doc);
    std::vector<size_t> doomed;
    // Every occurrence is removed, including duplicates and keys in later sections of the same
    // name, whereas reads see only the first.
    ForEachKeyIn(doc, section, [&](size_t i, const Line& line) {
        if (SameName(line.name, key))
            doomed.push_back(i);
    });
    // Erasing from the back keeps the collected indices valid.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*it));
    Save(fileName_, doc, before);
}

void TIniFile::EraseSection(const QString& section) {
    if (!QFileInfo::exists(fileName_))
        return;
    Document doc = Load(fileName_, true);
    const QByteArray before = Serialize(doc);
    std::vector<Line> kept;
    bool inside = false;
    // A matching header starts dropping lines and the next header decides again. This removes
    // every same-named section with its comments and blank lines, while lines above the first
    // header are always kept.
    for (Line& line : doc.lines) {
        if (line.kind == LineKind::Section)
            inside = SameName(line.name, section);
        if (!inside)
            kept.push_back(std::move(line));
    }
    doc.lines = std::move(kept);
    Save(fileName_, doc, before);
}

// The text may have a sign and be decimal, or hex with "0x" or "$"; outer spaces are trimmed,
// while inner spaces and other characters fail.
bool TIniFile::TryParseInteger(const QString& text, qint32& value) {
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    } else if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s = s.mid(1);
    }
    if (s.isEmpty())
        return false;
    quint64 magnitude = 0;
    for (const QChar c : s) {
        int d = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (base == 16 && c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            d = c.unicode() - 'a' + 10;
        else if (base == 16 && c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            d = c.unicode() - 'A' + 10;
        if (d < 0)
            return false;
        magnitude = magnitude * static_cast<quint64>(base) + static_cast<quint64>(d);
        // Parsing stops once more than 32 bits are needed, so a long digit string cannot overflow
        // the 64-bit accumulator.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal covers the full 32 bits: "$FFFFFFFF" is -1.
        const auto bits = static_cast<qint32>(static_cast<quint32>(magnitude));
        // Negation wraps in 32 bits, so "-$1" gives 0 - 1 = 0xFFFFFFFF, that is -1.
        value = negative ? static_cast<qint32>(0u - static_cast<quint32>(bits)) : bits;
        return true;
    }
    // Decimal keeps the signed range, so "-2147483648" is accepted and "2147483648" is not.
    const qint64 signedValue =
        negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
    if (signedValue < std::numeric_limits<qint32>::min() ||
        signedValue > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

bool TIniFile::TryParseFloat(const QString& text, double& value) {
    // A single comma with no point is taken as the decimal separator, so "3,5" gives 3.5 and
    // "1,000" gives 1. "1,000.5" and "1,000,000" are left unchanged and fail.
    QString s = text.trimmed();
    // Files written where the decimal separator is a comma.
    if (!s.contains(QLatin1Char('.')) && s.count(QLatin1Char(',')) == 1)
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double parsed = s.toDouble(&ok);
    // Infinities and NaN are refused, so ReadFloat returns its fallback instead.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

QString TIniFile::FormatFloat(double value) {
    // This gives the shortest text that reads back as the same double, so 0.1 gives "0.1" and 1e20
    // gives "1e+20".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace quillet
