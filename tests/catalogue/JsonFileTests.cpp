/*
 * Tests the JSON formatter and the file layer of TJValue. The checks cover the indented text
 * Format produces, round trips of compact and indented output, the bytes SaveToFile writes after a
 * UTF-8 mark, and how LoadFromFile handles marks, bad UTF-8, empty files and missing paths. Files
 * are kept in fresh temporary folders and read back as raw bytes.
 */
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/Json.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// The UTF-8 byte order mark, which SaveToFile writes before every record.
QByteArray Bom() {
    return QByteArray("\xEF\xBB\xBF");
}

// Writes the bytes exactly as given, bypassing SaveToFile, so loading can be tried on text the
// library never writes. A failing ASSERT inside this void helper ends only the helper, not the
// calling test.
void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Format(indent, base) breaks lines with a lone carriage return, leaves the first line unindented,
// indents each level by indent spaces on top of base, and puts the closing bracket at base. Nested
// empty containers get indent spaces between their brackets, while a top-level empty object and a
// scalar ignore both arguments.
TEST(JsonFormat, IndentedText) {
    const IJValue value = TJValue::ParseJson(QStringLiteral("{\"a\":1,\"b\":[true]}"));
    EXPECT_EQ(value->Format(4, 0),
              QStringLiteral("{\r    \"a\": 1,\r    \"b\": [\r        true\r    ]\r}"));
    EXPECT_EQ(TJValue::ParseJson(QStringLiteral("{\"a\":[],\"b\":{}}"))->Format(4, 0),
              QStringLiteral("{\r    \"a\": [    ],\r    \"b\": {    }\r}"));
    EXPECT_EQ(TJValue::ParseJson(QStringLiteral("[[1,2],\"\\u20AC\"]"))->Format(2, 3),
              QStringLiteral("[\r     [\r       1,\r       2\r     ],\r     \"\\u20AC\"\r   ]"));
    EXPECT_EQ(TJObject::CreateNew()->Format(4, 0), QStringLiteral("{}"));
    EXPECT_EQ(TJValue::CreateNew(2.5)->Format(4, 8), QStringLiteral("2.5"));
}

// Compact output is unchanged by a further parse and ToJSON, and indented output parses back to
// the same compact text, even for sources that use the reader's non-standard forms.
TEST(JsonFormat, WrittenTextReadsBackToTheSameText) {
    const QString sources[] = {
        QStringLiteral("{\"name\":\"\\u20AC \\\"x\\\" / \\\\ \\u0001 \xE9\",\"year\":2001,"
                       "\"rating\":7.25,\"date\":45638.527682407,\"big\":2147483648,"
                       "\"tiny\":1E-5,\"list\":[[],{},[null,false,TRUE]],\"k/\\u20AC\":-0.5}"),
        QStringLiteral("[0x1F,4.0,1e15,\"a\"b\"]"),
    };
    for (const QString& source : sources) {
        const IJValue value = TJValue::ParseJson(source);
        const QString compact = value->ToJSON();
        EXPECT_EQ(TJValue::ParseJson(compact)->ToJSON(), compact);
        EXPECT_EQ(TJValue::ParseJson(value->Format(4, 0))->ToJSON(), compact);
    }
    const IJObject object = TJValue::ParseJson(sources[0])->AsObject();
    EXPECT_EQ(object->GetItemKey(7), QString::fromUtf16(u"k/\u20AC"));
    EXPECT_EQ(object->ToJSON().mid(object->ToJSON().lastIndexOf(QLatin1String(",\"k"))),
              QStringLiteral(",\"k\\/\\u20AC\":-0.5}"));
}

TEST(JsonFile, SaveWritesMarkAndCompactOrIndentedText) {
    const QString folder = test::MakeTempFolder(QStringLiteral("json"));
    const QString path = folder + QStringLiteral("record.json");
    const IJValue value = TJValue::ParseJson(
        QString::fromUtf16(u"{\"name\":\"Caf\u00E9 \u4E2D\",\"rating\":4.0,\"list\":[]}"));

    // FlushFileToDisk alone gives compact text; PrettyPrint gives the Format layout.
    TJValue::SaveToFile(value, path, TJValueWriteToFileFlag::FlushFileToDisk);
    EXPECT_EQ(ReadWholeFile(path),
              Bom() + QByteArray("{\"name\":\"Caf\xC3\xA9 \\u4E2D\",\"rating\":4,\"list\":[]}"));

    TJValue::SaveToFile(value, path, TJValueWriteToFileFlag::PrettyPrint);
    EXPECT_EQ(ReadWholeFile(path),
              Bom() + QByteArray("{\r    \"name\": \"Caf\xC3\xA9 \\u4E2D\",\r    \"rating\": 4,\r"
                                 "    \"list\": [    ]\r}"));

    // Read back: the float written as 4 comes back as an integer that still answers AsFloat.
    const IJObject loaded = TJValue::LoadFromFile(path)->AsObject();
    EXPECT_EQ(loaded->ToJSON(), value->ToJSON());
    EXPECT_TRUE(loaded->Get(QStringLiteral("rating"))->IsInteger());
    EXPECT_EQ(loaded->Get(QStringLiteral("rating"))->AsFloat(), 4.0);

    // Replaced in place with nothing left beside it.
    TJValue::SaveToFile(TJValue::CreateNew(1), path);
    EXPECT_EQ(ReadWholeFile(path), Bom() + QByteArray("1"));
    // After three saves only the record file is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("record.json")});
}

TEST(JsonFile, LoadAcceptsUtf8WithOrWithoutMarkAndRejectsOtherText) {
    const QString folder = test::MakeTempFolder(QStringLiteral("json"));
    const QString path = folder + QStringLiteral("in.json");
    const QByteArray utf8 = QByteArray("{\"a\":\"\xC3\xA9\"}");

    // The mark is optional when reading.
    for (const QByteArray& bytes : {QByteArray(Bom() + utf8), utf8}) {
        WriteRaw(path, bytes);
        EXPECT_EQ(TJValue::LoadFromFile(path)->AsObject()->Get(QStringLiteral("a"))->AsString(),
                  QString::fromUtf16(u"\u00E9"));
    }
    // UTF-16 with its own mark is not recognised.
    QByteArray utf16("\xFF\xFE");
    const QString text = QString::fromUtf8(utf8);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteRaw(path, utf16);
    try {
        TJValue::LoadFromFile(path);
        ADD_FAILURE() << "UTF-16 file loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid Json format provided."));
    }
    // Bytes that are not UTF-8 load as replacement characters, never worse.
    WriteRaw(path, Bom() + QByteArray("[\"\xFF\xC3\", \xE2\x82]"));
    EXPECT_THROW(TJValue::LoadFromFile(path), Exception);
    WriteRaw(path, Bom() + QByteArray("[\"\xFF\xC3\"]"));
    // The bytes FF and C3 each become one replacement character.
    EXPECT_EQ(TJValue::LoadFromFile(path)->AsArray()->Get(0)->AsString(),
              QString(2, QChar(QChar::ReplacementCharacter)));
    // An empty file and a file holding only the mark are empty text.
    for (const QByteArray& bytes : {QByteArray(), Bom()}) {
        WriteRaw(path, bytes);
        EXPECT_THROW(TJValue::LoadFromFile(path), Exception);
    }
}

// LoadFromFile on a missing file and SaveToFile into a missing folder both throw Exception; saving
// does not create folders.
TEST(JsonFile, MissingFileOrFolderFails) {
    const QString folder = test::MakeTempFolder(QStringLiteral("json"));
    EXPECT_THROW(TJValue::LoadFromFile(folder + QStringLiteral("missing.json")), Exception);
    EXPECT_THROW(TJValue::SaveToFile(TJValue::CreateNew(1),
                                     folder + QStringLiteral("no/such/folder/x.json"),
                                     TJValueWriteToFileFlag::FlushFileToDisk),
                 Exception);
}

} // namespace
} // namespace quillet
