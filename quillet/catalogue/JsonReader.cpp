#include "JsonReader.h"

#include "JsonArray.h"
#include "JsonObject.h"
#include "common/Exception.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

// The reader takes each value's text to run from its first code unit up to the first comma (or,
// in an object, closing brace) at the value's own nesting level, outside quoted strings; the value
// is then told apart by its first and last code units. That is what makes it lenient, and it must
// not cost a rescan of every nested level. So one pass first records, for every comma and closing
// brace outside strings, the brace and bracket depth it sits at. Whether a position is inside a
// string does not depend on which level looks at it (every level starts scanning outside strings),
// so "the first comma at my level after p" is the first recorded comma of that depth after p.
// Values are read in document order, so each depth list is walked once with a forward cursor.

namespace quillet {
namespace {

[[noreturn]] void Fail(const QString& message) {
    throw Exception(message);
}

[[noreturn]] void FailInvalidFormat() {
    Fail(QStringLiteral("Invalid Json format provided."));
}

inline bool IsBlank(char16_t c) {
    return c <= 0x20;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes the code units between two quotation marks (or from a key's opening quotation mark
// to the end of its text when it has no closing one).
QString DecodeInner(const char16_t* s, qsizetype begin, qsizetype end) {
    qsizetype i = begin;
    while (i < end && s[i] != u'\\')
        ++i;
    if (i == end)
        return QString(reinterpret_cast<const QChar*>(s + begin), end - begin);

    QString out;
    out.reserve(end - begin);
    out.append(reinterpret_cast<const QChar*>(s + begin), i - begin);
    while (i < end) {
        const char16_t c = s[i];
        if (c != u'\\') {
            qsizetype run = i + 1;
            while (run < end && s[run] != u'\\')
                ++run;
            out.append(reinterpret_cast<const QChar*>(s + i), run - i);
            i = run;
            continue;
        }
        if (i + 1 >= end)
            Fail(QStringLiteral("Invalid escape sequence in JSON string."));
        const char16_t next = s[i + 1];
        switch (next) {
        case u'"':
        case u'/':
        case u'\\':
            out += QChar(next);
            break;
        case u'b':
            out += QChar(0x08);
            break;
        case u'f':
            out += QChar(0x0C);
            break;
        case u'n':
            out += QChar(0x0A);
            break;
        case u'r':
            out += QChar(0x0D);
            break;
        case u't':
            out += QChar(0x09);
            break;
        case u'u': {
            if (i + 6 > end)
                Fail(QStringLiteral("Incomplete \\u escape in JSON string"));
            unsigned unit = 0;
            for (qsizetype h = i + 2; h < i + 6; ++h) {
                const int v = HexValue(s[h]);
                if (v < 0)
                    Fail(QStringLiteral("Invalid \\uXXXX escape in JSON string"));
                unit = unit * 16 + static_cast<unsigned>(v);
            }
            out += QChar(static_cast<char16_t>(unit));
            i += 6;
            continue;
        }
        default:
            Fail(QStringLiteral("Unknown escape sequence: \\") + QChar(next));
        }
        i += 2;
    }
    return out;
}

// Optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X";
// the value must fit in 32 bits.
bool ParseInteger32(const char16_t* s, qsizetype begin, qsizetype end, std::int32_t& value) {
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < end && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < end && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= end)
        return false;
    const std::uint64_t limit = negative ? 0x80000000ULL : 0x7FFFFFFFULL;
    std::uint64_t magnitude = 0;
    for (; i < end; ++i) {
        const int digit =
            base == 10 ? (s[i] >= u'0' && s[i] <= u'9' ? s[i] - u'0' : -1) : HexValue(s[i]);
        if (digit < 0)
            return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return false;
    }
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

// Optional sign, digits, optional fraction after a full stop, optional exponent; at least one
// mantissa digit. Too large for a double is not a number; too small reads as zero.
bool ParseFloat(const char16_t* s, qsizetype begin, qsizetype end, double& value) {
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    while (i < end && s[i] >= u'0' && s[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < end && s[i] == u'.') {
        ++i;
        while (i < end && s[i] >= u'0' && s[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < end && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < end && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < end && s[i] >= u'0' && s[i] <= u'9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != end)
        return false;

    // from_chars takes neither a plus sign nor a leading sign we handle ourselves.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(end - mantissaStart));
    for (qsizetype j = mantissaStart; j < end; ++j)
        ascii.push_back(static_cast<char>(s[j]));
    double parsed = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed,
                                     std::chars_format::general);
    if (res.ptr != ascii.data() + ascii.size())
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Tell underflow from overflow by the magnitude's decimal exponent.
        std::int64_t exponent = 0;
        const size_t ePos = ascii.find_first_of("eE");
        if (ePos != std::string::npos) {
            const char* expText = ascii.c_str() + ePos + 1;
            if (*expText == '+')
                ++expText;
            long long e = 0;
            const auto er = std::from_chars(expText, ascii.data() + ascii.size(), e);
            if (er.ec == std::errc::result_out_of_range)
                e = expText[0] == '-' ? std::numeric_limits<std::int32_t>::min()
                                      : std::numeric_limits<std::int32_t>::max();
            exponent = e;
        }
        const std::string mantissa = ascii.substr(0, ePos);
        const size_t point = mantissa.find('.');
        const size_t firstNonZero = mantissa.find_first_of("123456789");
        const std::int64_t intDigits =
            static_cast<std::int64_t>(point == std::string::npos ? mantissa.size() : point);
        const std::int64_t lead = static_cast<std::int64_t>(firstNonZero);
        const std::int64_t position = lead < intDigits ? intDigits - lead : intDigits - lead + 1;
        if (exponent + position > 0)
            return false;
        parsed = 0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace

class TJsonReader {
public:
    explicit TJsonReader(const QString& text)
        : s_(reinterpret_cast<const char16_t*>(text.constData())), size_(text.size()) {}

    IJValue Read() { return ParseText(0, size_, 0, 0, 0); }

private:
    struct StopList {
        std::vector<qsizetype> positions;
        size_t cursor = 0;
    };

    static std::uint64_t PairKey(std::int64_t braces, std::int64_t brackets) {
        return (static_cast<std::uint64_t>(braces) << 32) | static_cast<std::uint64_t>(brackets);
    }

    void Index() {
        indexed_ = true;
        std::int64_t braces = 0;
        std::int64_t brackets = 0;
        const char16_t* s = s_;
        const qsizetype n = size_;
        // Cache of the list for the current depth pair; commas repeat at one level in runs.
        std::uint64_t lastKey = ~0ULL;
        StopList* lastList = nullptr;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i];
            switch (c) {
            case u'"':
                for (++i; i < n; ++i) {
                    if (s[i] == u'\\')
                        ++i;
                    else if (s[i] == u'"')
                        break;
                }
                break;
            case u',':
                if (braces >= 0 && brackets >= 0 && braces + brackets <= JsonMaxNestingDepth) {
                    const std::uint64_t key = PairKey(braces, brackets);
                    if (key != lastKey) {
                        lastKey = key;
                        lastList = &commas_[key];
                    }
                    lastList->positions.push_back(i);
                }
                break;
            case u'{':
                ++braces;
                break;
            case u'}':
                if (braces >= 0 && braces <= JsonMaxNestingDepth)
                    closingBraces_[braces].positions.push_back(i);
                --braces;
                break;
            case u'[':
                ++brackets;
                break;
            case u']':
                --brackets;
                break;
            default:
                break;
            }
        }
    }

    static qsizetype NextStop(StopList* list, qsizetype from) {
        if (!list)
            return std::numeric_limits<qsizetype>::max();
        const auto& positions = list->positions;
        size_t cursor = list->cursor;
        while (cursor < positions.size() && positions[cursor] < from)
            ++cursor;
        list->cursor = cursor;
        return cursor < positions.size() ? positions[cursor]
                                         : std::numeric_limits<qsizetype>::max();
    }

    // Room for the members of a container whose inner text ends at `end`: one more than the
    // commas of its level before `end`, capped so that a text of bare commas reserves little.
    static size_t MemberEstimate(const StopList* commas, qsizetype end) {
        if (!commas)
            return 1;
        const auto& positions = commas->positions;
        const auto from = positions.begin() + static_cast<std::ptrdiff_t>(commas->cursor);
        const auto to = std::lower_bound(from, positions.end(), end);
        return std::min<size_t>(static_cast<size_t>(to - from) + 1, 1024);
    }

    // Long documents (arrays of records) repeat the same few keys; there equal keys share one
    // string buffer. A single record is over before a cache would pay for itself.
    QString Key(qsizetype begin, qsizetype end) {
        const qsizetype length = end - begin;
        if (++keysRead_ <= 256 || length > 64 || std::find(s_ + begin, s_ + end, u'\\') != s_ + end)
            return DecodeInner(s_, begin, end);
        const std::u16string_view raw(s_ + begin, static_cast<size_t>(length));
        const auto it = keys_.find(raw);
        if (it != keys_.end())
            return it->second;
        QString key = DecodeInner(s_, begin, end);
        if (keys_.size() < 512)
            keys_.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(key.constData()),
                                              static_cast<size_t>(length)),
                          key);
        return key;
    }

    StopList* CommaList(std::int64_t braces, std::int64_t brackets) {
        const auto it = commas_.find(PairKey(braces, brackets));
        return it == commas_.end() ? nullptr : &it->second;
    }

    StopList* BraceList(std::int64_t braces) {
        const auto it = closingBraces_.find(braces);
        return it == closingBraces_.end() ? nullptr : &it->second;
    }

    void SkipBlanks(qsizetype& p, qsizetype end) const {
        while (p < end && IsBlank(s_[p]))
            ++p;
    }

    bool EqualsIgnoringCase(qsizetype begin, qsizetype end, const char* word) const {
        for (qsizetype i = begin; i < end; ++i, ++word) {
            char16_t c = s_[i];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + 32);
            if (*word == 0 || c != static_cast<char16_t>(*word))
                return false;
        }
        return *word == 0;
    }

    void CheckDepth(int depth) const {
        if (depth > JsonMaxNestingDepth)
            Fail(QStringLiteral("Json nesting is deeper than %1 levels.").arg(JsonMaxNestingDepth));
    }

    // The value described by the text [begin, end), which starts at brace depth `braces` and
    // bracket depth `brackets`; `depth` containers enclose it.
    IJValue ParseText(qsizetype begin, qsizetype end, std::int64_t braces, std::int64_t brackets,
                      int depth) {
        const char16_t* s = s_;
        while (begin < end && IsBlank(s[begin]))
            ++begin;
        while (end > begin && IsBlank(s[end - 1]))
            --end;
        const qsizetype length = end - begin;
        if (length == 0)
            FailInvalidFormat();
        const char16_t first = s[begin];
        const char16_t last = s[end - 1];

        if (length >= 2 && first == u'"' && last == u'"')
            return std::make_shared<TJString>(DecodeInner(s, begin + 1, end - 1));
        if (length == 4 && EqualsIgnoringCase(begin, end, "true"))
            return std::make_shared<TJBoolean>(true);
        if (length == 5 && EqualsIgnoringCase(begin, end, "false"))
            return std::make_shared<TJBoolean>(false);
        if (length == 4 && EqualsIgnoringCase(begin, end, "null"))
            return std::make_shared<TJNull>();
        if (length >= 2 && first == u'{' && last == u'}') {
            CheckDepth(depth + 1);
            return ParseObject(begin + 1, end - 1, braces + 1, brackets, depth + 1);
        }
        if (length >= 2 && first == u'[' && last == u']') {
            CheckDepth(depth + 1);
            return ParseArray(begin + 1, end - 1, braces, brackets + 1, depth + 1);
        }
        std::int32_t integer = 0;
        if (ParseInteger32(s, begin, end, integer))
            return std::make_shared<TJInteger>(integer);
        double number = 0;
        if (ParseFloat(s, begin, end, number))
            return std::make_shared<TJFloat>(number);
        FailInvalidFormat();
    }

    IJValue ParseObject(qsizetype begin, qsizetype end, std::int64_t braces, std::int64_t brackets,
                        int depth) {
        const char16_t* s = s_;
        while (begin < end && IsBlank(s[begin]))
            ++begin;
        while (end > begin && IsBlank(s[end - 1]))
            --end;
        auto object = std::make_shared<TJObject>();
        if (begin == end)
            return object;
        if (!indexed_)
            Index();
        StopList* commas = CommaList(braces, brackets);
        StopList* closers = BraceList(braces);
        auto& pairs = object->FPairs;
        pairs.reserve(MemberEstimate(commas, end));
        // Large objects find repeated keys through a hash instead of a linear search.
        constexpr size_t linearLimit = 16;
        QHash<QString, size_t> keyIndex;

        qsizetype p = begin;
        while (p < end) {
            SkipBlanks(p, end);
            if (p >= end || s[p] != u'"')
                Fail(QStringLiteral("Expected string key at position %1").arg(p - begin + 1));
            const qsizetype keyStart = p + 1;
            qsizetype q = keyStart;
            while (q < end && s[q] != u'"')
                q += s[q] == u'\\' ? 2 : 1;
            const qsizetype keyEnd = q < end ? q : end;
            p = q < end ? q + 1 : end;
            QString key = Key(keyStart, keyEnd);

            SkipBlanks(p, end);
            if (p >= end || s[p] != u':')
                Fail(QStringLiteral("Expected \":\" after key at position %1").arg(p - begin + 1));
            ++p;
            SkipBlanks(p, end);
            const qsizetype valueStart = p;
            qsizetype stop = std::min(NextStop(commas, valueStart), NextStop(closers, valueStart));
            if (stop > end)
                stop = end;
            IJValue value = ParseText(valueStart, stop, braces, brackets, depth);

            // A repeated key replaces the value and keeps the first position.
            size_t found = pairs.size();
            if (pairs.size() <= linearLimit) {
                for (size_t i = 0; i < pairs.size(); ++i)
                    if (pairs[i].Key == key) {
                        found = i;
                        break;
                    }
            } else {
                if (keyIndex.isEmpty())
                    for (size_t i = 0; i < pairs.size(); ++i)
                        keyIndex.insert(pairs[i].Key, i);
                const auto it = keyIndex.constFind(key);
                if (it != keyIndex.constEnd())
                    found = it.value();
            }
            if (found < pairs.size()) {
                pairs[found].Item = std::move(value);
            } else {
                if (!keyIndex.isEmpty())
                    keyIndex.insert(key, pairs.size());
                pairs.push_back(TJObject::TPair{std::move(key), std::move(value)});
            }

            p = stop;
            while (p < end && (s[p] == u',' || IsBlank(s[p])))
                ++p;
        }
        return object;
    }

    IJValue ParseArray(qsizetype begin, qsizetype end, std::int64_t braces, std::int64_t brackets,
                       int depth) {
        const char16_t* s = s_;
        while (begin < end && IsBlank(s[begin]))
            ++begin;
        while (end > begin && IsBlank(s[end - 1]))
            --end;
        auto array = std::make_shared<TJArray>();
        if (begin == end)
            return array;
        if (!indexed_)
            Index();
        StopList* commas = CommaList(braces, brackets);
        auto& items = array->FItems;
        items.reserve(MemberEstimate(commas, end));

        qsizetype p = begin;
        while (p < end) {
            SkipBlanks(p, end);
            if (p >= end)
                break;
            const qsizetype valueStart = p;
            qsizetype stop = NextStop(commas, valueStart);
            if (stop > end)
                stop = end;
            // An empty element (two commas in a row) is dropped.
            if (stop > valueStart)
                items.push_back(ParseText(valueStart, stop, braces, brackets, depth));
            p = stop;
            while (p < end && (s[p] == u',' || IsBlank(s[p])))
                ++p;
        }
        return array;
    }

    const char16_t* s_;
    qsizetype size_;
    bool indexed_ = false;
    std::unordered_map<std::uint64_t, StopList> commas_;
    std::unordered_map<std::int64_t, StopList> closingBraces_;
    // The views point into the mapped strings, which never change while they are stored.
    std::unordered_map<std::u16string_view, QString> keys_;
    qsizetype keysRead_ = 0;
};

IJValue TJValue::ParseJson(const QString& Source) {
    return TJsonReader(Source).Read();
}

QString UnescapeJsonString(const QString& Token) {
    const qsizetype n = Token.size();
    if (n < 2 || Token.front() != u'"' || Token.back() != u'"')
        Fail(QStringLiteral("Invalid JSON string."));
    return DecodeInner(reinterpret_cast<const char16_t*>(Token.constData()), 1, n - 1);
}

} // namespace quillet
