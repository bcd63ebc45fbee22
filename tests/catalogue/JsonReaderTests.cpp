/*
 * Checks the one-pass JSON reader behind TJValue::ParseJson against a fixed table of outcomes, and
 * against a slicing reference reader on that table, on random and mutated texts, on long
 * documents, on deep nesting and on damaged text. Both readers run through reference::Outcome,
 * which turns a value or an error into one comparable string, so agreement covers every value and
 * every message. The table also records what the reader accepts beyond standard JSON.
 */
#include "JsonSlicingReference.h"
#include "common/Exception.h"
#include "quillet/catalogue/Json.h"

#include <gtest/gtest.h>
#include <random>

namespace quillet {
namespace {

// Outcome of the reader under test; ReadReference gives the slicing reader's outcome for the same
// text.
QString Read(const QString& text) {
    return reference::Outcome([](const QString& t) { return TJValue::ParseJson(t); }, text);
}

QString ReadReference(const QString& text) {
    return reference::Outcome([](const QString& t) { return reference::Parse(t); }, text);
}

// In an ok description, i marks an integer and f a float, and every array element or object member
// is followed by a comma.
struct ReaderCase {
    const char* text;    // UTF-8
    const char* outcome; // "ok:" + description, or "error:" + message
};

// What the reader makes of texts, including everything it accepts beyond the standard.
const ReaderCase ReaderCases[] = {
    // containers
    {"{}", "ok:{}"},
    {"{ \t\r\n }", "ok:{}"},
    {"[]", "ok:[]"},
    {" [  ] ", "ok:[]"},
    {"{\"a\":1,\"b\":[true,null,\"x\"]}", "ok:{\"a\":i1,\"b\":[true,null,\"x\",],}"},
    {" { \"a\" : { \"b\" : [ 1 , [ 2 ] ] } } ", "ok:{\"a\":{\"b\":[i1,[i2,],],},}"},
    // literals in any letter case
    {"TRUE", "ok:true"},
    {"False", "ok:false"},
    {"nUlL", "ok:null"},
    {"[True,FALSE]", "ok:[true,false,]"},
    // extra and trailing commas, empty elements
    {"[1,,2,]", "ok:[i1,i2,]"},
    {"[,,]", "ok:[]"},
    {"[ , 1]", "ok:[i1,]"},
    {"{\"a\":1,,,\"b\":2,}", "ok:{\"a\":i1,\"b\":i2,}"},
    // a repeated key keeps its first place and takes the last value
    {"{\"a\":1,\"b\":0,\"a\":2}", "ok:{\"a\":i2,\"b\":i0,}"},
    // numbers
    {"2147483647", "ok:i2147483647"},
    {"-2147483648", "ok:i-2147483648"},
    {"2147483648", "ok:f2147483648"},
    {"-2147483649", "ok:f-2147483649"},
    {"4.0", "ok:f4"},
    {"007", "ok:i7"},
    {"+5", "ok:i5"},
    {"0x1F", "ok:i31"},
    {"0X1f", "ok:i31"},
    {"$ff", "ok:i255"},
    {"x10", "ok:i16"},
    {"-0x10", "ok:i-16"},
    {"0x80000000", "error:Invalid Json format provided."},
    {"1e3", "ok:f1000"},
    {"-1.5E-3", "ok:f-0.0015"},
    {".5", "ok:f0.5"},
    {"5.", "ok:f5"},
    {"1e400", "error:Invalid Json format provided."},
    {"1e-400", "ok:f0"},
    {"4.9e-324", "ok:f4.9406564584124654e-324"},
    {"1.7976931348623157e308", "ok:f1.7976931348623157e+308"},
    {"1.7976931348623159e308", "error:Invalid Json format provided."},
    {"1e", "error:Invalid Json format provided."},
    {"1.2.3", "error:Invalid Json format provided."},
    {"0x", "error:Invalid Json format provided."},
    {"NaN", "error:Invalid Json format provided."},
    {"Infinity", "error:Invalid Json format provided."},
    // strings
    {"\"\"", "ok:\"\""},
    {"\"a\\\"b\\/c\\\\d\\b\\f\\n\\r\\t\"", "ok:\"a\\\"b\\/c\\\\d\\b\\f\\n\\r\\t\""},
    {"\"\\u00e9\\u20AC\\uD83D\\uDE00\"", "ok:\"\xC3\xA9\\u20AC\\uD83D\\uDE00\""},
    {"\"tab\there\"", "ok:\"tab\\there\""},
    {"\"a\"b\"", "ok:\"a\\\"b\""},
    {"[\"a\" \"b\"]", "ok:[\"a\\\" \\\"b\",]"},
    {"\"a,b}\"", "ok:\"a,b}\""},
    {"{\"k{[,\":\"v]},\"}", "ok:{\"k{[,\":\"v]},\",}"},
    {"{\"a\\\"b\":1}", "ok:{\"a\\\"b\":i1,}"},
    {"{\"\\u20AC\":1}", "ok:{\"\\u20AC\":i1,}"},
    // the reader's messages
    {"", "error:Invalid Json format provided."},
    {" \r\n\t ", "error:Invalid Json format provided."},
    {"abc", "error:Invalid Json format provided."},
    {"{", "error:Invalid Json format provided."},
    {"[1", "error:Invalid Json format provided."},
    {"\"", "error:Invalid Json format provided."},
    {"{1}", "error:Expected string key at position 1"},
    {"{ ,\"a\":1}", "error:Expected string key at position 1"},
    {"{\"a\":1}}", "error:Expected string key at position 6"},
    {"{\"a\":{\"b\":1 x}}", "error:Invalid Json format provided."},
    {"{\"a\":{ 1}}", "error:Expected string key at position 1"},
    {"{\"a\" 1}", "error:Expected \":\" after key at position 5"},
    {"{\"a\"}", "error:Expected \":\" after key at position 4"},
    {"{\"ab}", "error:Expected \":\" after key at position 4"},
    {"{\"a\":}", "error:Invalid Json format provided."},
    {"{\"a\":1,\"b\"::2}", "error:Invalid Json format provided."},
    {"\"ab\\\"", "error:Invalid escape sequence in JSON string."},
    {"{\"ab\\}", "error:Invalid escape sequence in JSON string."},
    {"\"\\u12\"", "error:Incomplete \\u escape in JSON string"},
    {"\"\\u12G4\"", "error:Invalid \\uXXXX escape in JSON string"},
    {"\"\\x\"", "error:Unknown escape sequence: \\x"},
    {"{\"a\\q\":1}", "error:Unknown escape sequence: \\q"},
    {"[1,\"\\q\",\"\\u1\"]", "error:Unknown escape sequence: \\q"},
};

// Numbers inside the 32-bit signed range are integers and larger ones become floats, while hex
// 0x80000000 fails instead. A float too large for a double fails, while one too small reads as 0.
// Error positions count from the start of the object being read, as the nested {"a":{ 1}} case
// reporting position 1 shows.
TEST(JsonReader, CasesTable) {
    for (const ReaderCase& c : ReaderCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Read(text).toStdString(), c.outcome) << "text: " << c.text;
    }
}

// The reference must give the very same string for every row, errors included.
TEST(JsonReader, AgreesWithSlicingOnTable) {
    for (const ReaderCase& c : ReaderCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Read(text).toStdString(), ReadReference(text).toStdString())
            << "text: " << c.text;
    }
}

// Texts built from the characters that steer the reader, and mutated well-formed documents:
// the one-pass reader and the slicing reader must agree on every value and every error.
TEST(JsonReader, AgreesWithSlicingOnRandomTexts) {
    // The fixed seed makes each run try the same 40000 texts, so a failure can be repeated.
    std::mt19937 random(20261212);
    // The pieces mix structure, quotes, escapes, literals in odd letter case, hex and a number
    // just past the integer range.
    const QStringList pieces = {
        QStringLiteral("{"),      QStringLiteral("}"),      QStringLiteral("["),
        QStringLiteral("]"),      QStringLiteral(","),      QStringLiteral(":"),
        QStringLiteral("\""),     QStringLiteral("\\"),     QStringLiteral(" "),
        QStringLiteral("\t"),     QStringLiteral("a"),      QStringLiteral("1"),
        QStringLiteral("-2.5e3"), QStringLiteral("0x1F"),   QStringLiteral("true"),
        QStringLiteral("NULL"),   QStringLiteral("\"k\":"), QStringLiteral("\"s\""),
        QStringLiteral("\\u00"),  QStringLiteral("\\n"),    QStringLiteral("2147483648"),
    };
    const QString documents[] = {
        QStringLiteral("{\"name\":\"A \\\"quoted\\\" title\",\"year\":1999,\"rating\":7.5,"
                       "\"files\":[\"/a/b\",\"c:\\\\d\"],\"props\":{\"x\":\"{[,]}\",\"y\":[]}}"),
        QStringLiteral("[{\"a\":[1,{\"b\":[2,3]},[]]},{},[[[\"x\"]]],true,null]"),
    };
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40000; ++round) {
        QString text;
        // Even rounds join up to 23 random pieces. Odd rounds take one document and apply 1 to 4
        // edits, each of which deletes 1 to 3 characters, inserts a piece, or copies up to 11 of
        // the text's own characters to another place.
        if (round % 2 == 0) {
            const int count = pick(24);
            for (int i = 0; i < count; ++i)
                text += pieces[pick(static_cast<int>(pieces.size()))];
        } else {
            text = documents[pick(2)];
            const int edits = 1 + pick(4);
            for (int e = 0; e < edits; ++e) {
                const int at = pick(static_cast<int>(text.size()) + 1);
                switch (pick(3)) {
                case 0:
                    text.remove(at, 1 + pick(3));
                    break;
                case 1:
                    text.insert(at, pieces[pick(static_cast<int>(pieces.size()))]);
                    break;
                default:
                    text.insert(at, text.mid(pick(static_cast<int>(text.size()) + 1), pick(12)));
                    break;
                }
            }
        }
        // ASSERT stops at the first disagreement, so the printed text is the one to reproduce.
        ASSERT_EQ(Read(text).toStdString(), ReadReference(text).toStdString())
            << "text: " << text.toStdString();
    }
}

// Long documents take shortcuts for repeated keys and container sizes; the values stay the same.
TEST(JsonReader, LongDocumentsAgreeWithSlicing) {
    // Each of the 400 objects repeats the name key and has an empty member between commas, an
    // escaped key, and a long key of 80 or 84 characters. The tail adds an empty element, one
    // empty array and a trailing comma.
    QString text = QStringLiteral("[");
    for (int i = 0; i < 400; ++i) {
        text += QStringLiteral("{\"name\":\"n%1\",\"a\\u0041\":%1,\"name\":%1,,\"%2\":[%1,,],"
                               "\"k\\\"q\":{}},")
                    .arg(i)
                    .arg(QStringLiteral("long").repeated(20 + i % 2));
    }
    text += QStringLiteral(",[],]");
    const QString outcome = Read(text);
    ASSERT_TRUE(outcome.startsWith(QLatin1String("ok:")));
    EXPECT_EQ(outcome, ReadReference(text));
    // The 400 objects plus the one [] give 401 elements, because empty elements are skipped.
    const IJArray array = TJValue::ParseJson(text)->AsArray();
    ASSERT_EQ(array->Count(), 401);
    const IJObject last = array->Get(399)->AsObject();
    EXPECT_EQ(last->GetItemKey(0), QStringLiteral("name"));
    EXPECT_EQ(last->Get(QStringLiteral("name"))->AsInteger(), 399);
    EXPECT_EQ(last->GetItemKey(1), QStringLiteral("aA"));
    EXPECT_EQ(last->Count(), 4);
}

// Wraps inner in depth copies of open and close; for example, Nested(2, "[", "1", "]") gives
// [[1]].
QString Nested(int depth, const QString& open, const QString& inner, const QString& close) {
    return open.repeated(depth) + inner + close.repeated(depth);
}

TEST(JsonReader, NestingLimit) {
    const QString tooDeep = QStringLiteral("error:Json nesting is deeper than 512 levels.");
    const QString arrays512 =
        Nested(512, QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]"));
    EXPECT_TRUE(Read(arrays512).startsWith(QLatin1String("ok:")));
    EXPECT_EQ(Read(Nested(513, QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]"))),
              tooDeep);
    // 511 layers of {"a": around one empty object make 512 levels, and wrapping them in one array
    // makes 513.
    const QString objects512 = QStringLiteral("{\"a\":").repeated(511) + QStringLiteral("{}") +
                               QStringLiteral("}").repeated(511);
    EXPECT_TRUE(Read(objects512).startsWith(QLatin1String("ok:")));
    EXPECT_EQ(Read(QStringLiteral("[") + objects512 + QStringLiteral("]")), tooDeep);
    // Far beyond any stack: fails cleanly, whether balanced or not.
    EXPECT_EQ(Read(Nested(200000, QStringLiteral("["), QString(), QStringLiteral("]"))), tooDeep);
    EXPECT_EQ(
        Read(Nested(200000, QStringLiteral("{\"k\":["), QStringLiteral("0"), QStringLiteral("]}"))),
        tooDeep);
    // Opening brackets with no closing ones give the general format error, not the depth message.
    EXPECT_EQ(Read(QStringLiteral("[").repeated(200000)),
              QStringLiteral("error:Invalid Json format provided."));
    // An error before the deep part is still the first one reported.
    EXPECT_EQ(Read(QStringLiteral("[\"\\q\",") + arrays512 + arrays512 + QStringLiteral("]")),
              QStringLiteral("error:Unknown escape sequence: \\q"));
    // The reference agrees at the limit.
    EXPECT_EQ(ReadReference(arrays512), Read(arrays512));
}

// The damaged bytes include UTF-16 and invalid UTF-8 sequences. Each is decoded with
// QString::fromUtf8 first, and both readers must agree on the result.
TEST(JsonReader, BadTextFromDamagedFilesFailsCleanly) {
    const QByteArray damaged[] = {
        QByteArray("\xff\xfe{\0\"\0a\0\"\0:\0}\0", 14),
        QByteArray("{\"a\":\"\xc3\x28\xa0\xa1\xf0\x28\x8c\xbc\"}"),
        QByteArray("{\"\xed\xa0\x80\":[\xe2\x82]}"),
        QByteArray("\x00\x00\x00", 3),
        QByteArray("[\"\\uD800\",\"\xf8\x88\x80\x80\x80\"]"),
    };
    for (const QByteArray& bytes : damaged) {
        const QString text = QString::fromUtf8(bytes);
        EXPECT_EQ(Read(text), ReadReference(text));
    }
    // Replacement characters where the bytes were not UTF-8; the structure survives.
    const IJValue value = TJValue::ParseJson(QString::fromUtf8(damaged[1]));
    const QString decoded = value->AsObject()->Get(QStringLiteral("a"))->AsString();
    EXPECT_TRUE(decoded.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(decoded.contains(QLatin1Char('(')));
    // The UTF-16 record, read as UTF-8, has NUL characters between its letters and is rejected as
    // invalid format.
    EXPECT_EQ(Read(QString::fromUtf8(damaged[0])),
              QStringLiteral("error:Invalid Json format provided."));
}

TEST(JsonReader, UnescapeNeedsOuterQuotationMarks) {
    for (const char* token : {"", "\"", "abc", "\"abc", "abc\""}) {
        try {
            UnescapeJsonString(QString::fromLatin1(token));
            ADD_FAILURE() << token;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid JSON string.")) << token;
        }
    }
    EXPECT_EQ(UnescapeJsonString(QStringLiteral("\"a\\u0041\"")), QStringLiteral("aA"));
}

} // namespace
} // namespace quillet
