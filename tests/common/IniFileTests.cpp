/*
 * Tests the INI reader and writer against hand-edited and damaged files. Lookups ignore the case
 * of sections and keys, values are parsed tolerantly, numbers are decoded, and edits rewrite only
 * the lines they touch, keeping every other byte, the line endings, the BOM and the text encoding.
 * WriteFixture puts each case's bytes in a fresh temporary file for a TIniFile to open. Contents
 * and Inode read back the bytes and the file identity, so a test can tell whether a write replaced
 * the file at all. The last test builds random files from fragments and checks that an edit
 * changes only the named key.
 */
#include "common/Exception.h"
#include "common/IniFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/stat.h>

using namespace quillet;
using namespace std::literals;

namespace {

QString WriteFixture(const QByteArray& bytes) {
    // Each call makes a new temporary folder, so fixtures never share a file. A failed open is
    // only recorded, and the path is still returned.
    const QString path = test::MakeTempFolder(QStringLiteral("ini")) + QStringLiteral("test.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // An unreadable or missing file gives an empty array, so checks of file content still compare
    // cleanly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The inode changes when a file is replaced by a new one, so an unchanged inode shows the file was
// left in place. If stat fails, the zeroed struct yields 0.
ino_t Inode(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// "\\0" in an expected text stands for an embedded NUL.
QString Expected(const char* text) {
    QString s = S(text);
    s.replace(QStringLiteral("\\0"), QString(QChar(0)));
    return s;
}

} // namespace

TEST(IniFile, FindsValuesInHandEditedAndDamagedFiles) {
    const struct {
        std::string_view file;
        const char* section;
        const char* key;
        const char* expected; // nullptr: the key is absent
    } cases[] = {
        {"[General]\nTheme=2\n", "General", "Theme", "2"},
        {"[general]\nTHEME=1\n", "General", "Theme", "1"},
        {"[GENERAL]\ntheme=1", "gEnErAl", "tHeMe", "1"},
        {"  [ Last session ]  \n   Zoom level  =  125  \n", "Last session", "Zoom level", "125"},
        {"[A]\r\nk=v\r\n", "A", "k", "v"},
        {"\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
        {"[A]\nk=\n", "A", "k", ""},
        {"[A]\nk=a=b\n", "A", "k", "a=b"},
        {"[A]\nk=\" padded \"\n", "A", "k", " padded "},
        {"[A]\nk='x'\n", "A", "k", "x"},
        {"[A]\nk=\"\n", "A", "k", "\""},
        {"[A]\nk=first\nK=second\n", "A", "k", "first"},
        {"[A]\n[B]\nk=v\n[a]\nk=later\n", "A", "k", "later"},
        {"[A]\n;k=comment\n", "A", "k", nullptr},
        {"k=outside\n[A]\n", "A", "k", nullptr},
        {"[A]\nno equals sign here\n=no key\nk=v\n", "A", "k", "v"},
        {"[A]\n[broken\nk=v\n", "A", "k", nullptr},
        {"[A]\n[broken\nk=v\n", "broken", "k", "v"},
        {"[A]\nbad\xFF\xFE=x\nk=v\x00z\n"sv, "A", "k", "v\\0z"},
        {"[A]junk after header\nk=v\n", "A", "k", "v"},
        {"", "A", "k", nullptr},
        {"\n\n\n", "A", "k", nullptr},
        {"[A]\nk=v", "B", "k", nullptr},
    };
    // The table fixes these lookup rules. Keys before any header, comment lines, lines without
    // "=", and lines with an empty key are skipped. The first matching key in a block wins. A
    // later header of the same section, in any case, adds to it. A header missing its "]" opens a
    // section named by the rest of the line. Text after "]" is ignored. One matching pair of
    // quotes is removed, while a lone quote is kept. A value keeps an embedded NUL and the text
    // after it.
    for (const auto& c : cases) {
        // The size comes from the string_view, so the embedded NUL in one case is written to the
        // file.
        const QByteArray bytes(c.file.data(), static_cast<qsizetype>(c.file.size()));
        TIniFile ini(WriteFixture(bytes));
        SCOPED_TRACE(bytes.toStdString());
        const QString section = S(c.section), key = S(c.key);
        EXPECT_EQ(ini.ValueExists(section, key), c.expected != nullptr);
        EXPECT_EQ(ini.ReadString(section, key, QStringLiteral("<none>")),
                  c.expected ? Expected(c.expected) : QStringLiteral("<none>"));
    }
}

TEST(IniFile, DecodesIntegersAndFloats) {
    const struct {
        const char* text;
        bool ok;
        qint32 value;
    } integers[] = {
        {"256", true, 256},
        {" 7 ", true, 7},
        {"-12", true, -12},
        {"+12", true, 12},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"$ff", true, 255},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"4294967296", false, 0},
        {"$100000000", false, 0},
        {"abc", false, 0},
        {"true", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"", false, 0},
    };
    // Integers may be decimal with a sign, or hex with a 0x or $ prefix. Hex is read as a 32-bit
    // pattern, so "$FFFFFFFF" is -1 and "-$10" is -16. Decimal outside the qint32 range fails, as
    // does hex longer than 8 digits.
    for (const auto& c : integers) {
        qint32 value = 12345;
        // The preset 12345 is only compared when parsing succeeds, so these cases say nothing of
        // the value after a failure.
        EXPECT_EQ(TIniFile::TryParseInteger(S(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    const struct {
        const char* text;
        bool ok;
        double value;
    } floats[] = {
        {"1.5", true, 1.5},
        {"1,5", true, 1.5},
        {"-0.25", true, -0.25},
        {"1e3", true, 1000},
        {"46000.75", true, 46000.75},
        {"3", true, 3},
        {"abc", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1,000.5", false, 0},
        {"", false, 0},
    };
    // Floats take a comma as the decimal separator ("1,5" is 1.5) but reject nan, inf and grouped
    // thousands such as "1,000.5".
    for (const auto& c : floats) {
        double value = -1;
        EXPECT_EQ(TIniFile::TryParseFloat(S(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    for (double v : {0.0, 1.0, 1.5, -3.25, 45678.123456789012, 1e-7, 1e20}) {
        double back = 0;
        ASSERT_TRUE(TIniFile::TryParseFloat(TIniFile::FormatFloat(v), back)) << v;
        // The round trip is checked for exact equality, so FormatFloat must write enough digits
        // for 45678.123456789012 to come back bit for bit.
        EXPECT_EQ(back, v);
    }
}

// ReadBool reads "42" as true and falls back to the default for "abc"; typed reads use the default
// only when the key is missing or its text is not a number.
TEST(IniFile, TypedReadsFallBackOnlyWhenTheTextIsNoNumber) {
    TIniFile ini(WriteFixture("[S]\nnum=42\nhex=$10\nword=abc\nreal=2.5\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("num"), -1), 42);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("hex"), -1), 16);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("word"), -1), -1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("missing"), -1), -1);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("num"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("word"), false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("real"), 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("word"), 9), 9);
}

// Reads, deletes and erasures of a missing file create nothing. The first write creates the file
// with LF line endings.
TEST(IniFile, MissingFileReadsEmptyAndOnlyAWriteCreatesIt) {
    const QString path = test::MakeTempFolder(QStringLiteral("ini")) + QStringLiteral("none.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), 7), 7);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_FALSE(QFileInfo::exists(path));

    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 5);
    EXPECT_EQ(Contents(path), QByteArray("[A]\nk=5\n"));
}

TEST(IniFile, RewritingKeepsEverythingElseByteForByte) {
    const QByteArray original = "\xEF\xBB\xBF; settings\r\n"
                                "[general]\r\n"
                                "THEME = 1\r\n"
                                "garbage \xFF\xFE line\r\n"
                                "\r\n"
                                "; trailing comment\r\n"
                                "[Other]\r\n"
                                "x=1";
    const QString path = WriteFixture(original);
    TIniFile ini(path);

    // The key is matched without regard to case and rewritten in place as "THEME=2": its spelling
    // is kept and the spaces around "=" go.
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("Theme"), 2);
    ini.WriteString(QStringLiteral("GENERAL"), QStringLiteral("New"), QStringLiteral("n"));
    ini.WriteString(QStringLiteral("Third"), QStringLiteral("k"), QStringLiteral("v"));
    // "New=n" goes right after the last key line of [general], ahead of the garbage line. The new
    // section goes at the end with CRLF endings, and the unterminated "x=1" gets a line ending
    // first.
    EXPECT_EQ(Contents(path), QByteArray("\xEF\xBB\xBF; settings\r\n"
                                         "[general]\r\n"
                                         "THEME=2\r\n"
                                         "New=n\r\n"
                                         "garbage \xFF\xFE line\r\n"
                                         "\r\n"
                                         "; trailing comment\r\n"
                                         "[Other]\r\n"
                                         "x=1\r\n"
                                         "[Third]\r\n"
                                         "k=v\r\n"));
}

// The stored " 5 " reads back as 5, so writing 5 under differently cased names, or deleting an
// absent key, must not touch the file. The unchanged inode and bytes show that.
TEST(IniFile, WritingTheSameValueLeavesTheFileAlone) {
    const QString path = WriteFixture("[A]\nk = 5 \n");
    const ino_t before = Inode(path);
    TIniFile ini(path);
    ini.WriteInteger(QStringLiteral("a"), QStringLiteral("K"), 5);
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("missing"));
    EXPECT_EQ(Inode(path), before);
    EXPECT_EQ(Contents(path), QByteArray("[A]\nk = 5 \n"));
}

TEST(IniFile, StringsRoundTrip) {
    const QString path = test::MakeTempFolder(QStringLiteral("ini")) + QStringLiteral("rt.ini");
    TIniFile ini(path);
    // Each value must read back unchanged, including ones the reader would otherwise trim,
    // unquote, or take as a header, comment or hex number.
    const char* values[] = {"",          "plain",       " padded ",      "\"quoted\"", "'single'",
                            "\"",        "a=b",         "[x]",           ";x",         "$ff",
                            "tab\there", "Ünïcødé ☃ 𝄞", "C:\\Users\\x\\"};
    int i = 0;
    for (const char* v : values)
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k%1").arg(i++), S(v));
    i = 0;
    for (const char* v : values)
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k%1").arg(i++), QString()),
                  S(v));
}

TEST(IniFile, RefusesWritesThatWouldBreakTheFile) {
    const QString path = WriteFixture("[A]\nk=v\n");
    TIniFile ini(path);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "k", "two\nlines"}, {"A", "k", "cr\rhere"}, {"A", "a=b", "v"}, {"A", "", "v"},
        {"A", " k", "v"},         {"A", "[k", "v"},       {"A", ";k", "v"},  {"A]", "k", "v"},
        {"", "k", "v"},           {"A\nB", "k", "v"},
    };
    // Each refused write throws Exception: line breaks in a value; a key that is empty, holds "=",
    // or starts with a space, "[" or ";"; and a section name that is empty or holds "]" or a line
    // break.
    for (const auto& c : cases)
        EXPECT_THROW(ini.WriteString(S(c.section), S(c.key), S(c.value)), Exception) << c.value;
    // None of the refused writes changed the file.
    EXPECT_EQ(Contents(path), QByteArray("[A]\nk=v\n"));
}

TEST(IniFile, ListsDeletesAndErasesAcrossRepeatedSections) {
    const QString path = WriteFixture("[A]\nk=1\nj=2\n[B]\nm=3\n[a]\nK=4\nl=5\n");
    TIniFile ini(path);
    // ReadSections names each section once, in the spelling first seen. ReadSection and
    // ReadSectionValues merge the keys of both blocks of A.
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("a")),
              (QStringList{QStringLiteral("k"), QStringLiteral("j"), QStringLiteral("l")}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("A")),
              (QStringList{QStringLiteral("k=1"), QStringLiteral("j=2"), QStringLiteral("l=5")}));

    // A delete removes the key from every block of the section, so both "k=1" and "K=4" go.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("K"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("k")));
    EXPECT_EQ(Contents(path), QByteArray("[A]\nj=2\n[B]\nm=3\n[a]\nl=5\n"));

    // Erasing removes every block of the section, whatever the case of its header.
    ini.EraseSection(QStringLiteral("a"));
    EXPECT_EQ(Contents(path), QByteArray("[B]\nm=3\n"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
}

TEST(IniFile, UnreadableFileReadsAsEmptyButIsNeverReplaced) {
    // A folder standing where the file should be cannot be read as a file.
    const QString path = test::MakeTempFolder(QStringLiteral("ini")) + QStringLiteral("dir.ini");
    // The "keep" subfolder makes the folder non-empty, so a replacement of it would show.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/keep")));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    // The write throws instead of replacing the folder, and the folder is left in place.
    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
                 Exception);
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/keep")).isDir());
}

TEST(IniFile, WriteIntoAMissingFolderRaises) {
    TIniFile ini(test::MakeTempFolder(QStringLiteral("ini")) + QStringLiteral("no/such/x.ini"));
    // The writer does not create missing parent folders; it throws instead.
    EXPECT_THROW(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 1), Exception);
}

TEST(IniFile, Utf16FilesStayUtf16) {
    QByteArray bytes("\xFF\xFE");
    const QString text = QStringLiteral("[A]\r\nk=é\r\n");
    // The file starts with the UTF-16 little-endian BOM, followed by the raw code units of the
    // text.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString path = WriteFixture(bytes);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("K"), QString()),
              QStringLiteral("é"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("ü"));
    const QString expected = QStringLiteral("[A]\r\nk=é\r\nn=ü\r\n");
    QByteArray want("\xFF\xFE");
    want.append(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
    // After the write the file is still UTF-16 with its BOM and CRLF endings, and the new key
    // follows the old one.
    EXPECT_EQ(Contents(path), want);
}

// Random damaged files: a write or delete changes exactly the key it names and nothing that
// any other read sees.
TEST(IniFile, EditsOfRandomFilesTouchOnlyTheirKey) {
    // The fragments include NUL, lone CR, a 0xFF byte, brackets, quotes and "=", so the files
    // cover broken headers, odd line endings and invalid text.
    static constexpr std::string_view pieces[] = {"[", "]", "=", ";",  "\n", "\r\n", "\r",   " ",
                                                  "a", "A", "b", "\"", "'",  "\xFF", "\0"sv, "x"};
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")};
    // The fixed seed makes every round, and any failure, repeatable.
    QRandomGenerator random(20261212);
    const QString folder = test::MakeTempFolder(QStringLiteral("ini-random"));
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i) {
            const int p = random.bounded(static_cast<int>(std::size(pieces)));
            bytes.append(pieces[p].data(), static_cast<qsizetype>(pieces[p].size()));
        }
        const QString path = folder + QStringLiteral("f%1.ini").arg(round);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        TIniFile ini(path);
        // Reads all 9 section and key pairs built from a, b and x. The index is section times 3
        // plus key, so target 7 is section "x", key "b".
        const auto snapshot = [&] {
            QStringList values;
            for (const QString& s : names)
                for (const QString& k : names)
                    values.append(ini.ValueExists(s, k) ? ini.ReadString(s, k, QString())
                                                        : QStringLiteral("<absent>"));
            return values;
        };
        const QStringList before = snapshot();
        const int target = random.bounded(9);
        const QString& section = names[target / 3];
        const QString& key = names[target % 3];
        QStringList expected = before;
        if (random.bounded(2) == 0) {
            // The leading and trailing spaces check that a written value survives the reader's
            // trimming.
            const QString value = QStringLiteral(" v%1 ").arg(round);
            ini.WriteString(section, key, value);
            expected[target] = value;
        } else {
            ini.DeleteKey(section, key);
            expected[target] = QStringLiteral("<absent>");
        }
        // Percent-encoding prints the damaged bytes of a failing round in readable form.
        ASSERT_EQ(snapshot(), expected) << bytes.toPercentEncoding().toStdString();
    }
}
