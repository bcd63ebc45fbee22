/*
 * Tests TItemMedia, a catalogue entry stored as a JSON record and a JPEG cover that share one base
 * name in a media folder. Each test works in a fresh temporary folder and builds an entry through
 * its setters. It then checks the exact record Save writes, what Load keeps after its reset and on
 * errors, the property and file lists, cover loading and clearing, CopyTo and Delete. Save writes
 * only the record and the cover calls write only the cover, so several tests list the folder to
 * see which file a call touched.
 */
#include "RecordTestSupport.h"
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/ItemMedia.h"
#include "quillet/catalogue/JsonWriter.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace quillet;
using test::FailsWith;
using test::RecordBytes;
using test::WriteRecord;

namespace {

// Base name for the record and cover files; every path here is built as folder + Id + extension.
const QString Id = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

QString MediaFolder() {
    return test::MakeTempFolder(QStringLiteral("media"));
}

// Builds a real 70 by 90 JPEG of one colour, so cover tests can check the size that comes back and
// compare the bytes written with the bytes given.
QByteArray SmallJpeg(QRgb colour = qRgb(200, 30, 30)) {
    QImage image(70, 90, QImage::Format_RGB32);
    image.fill(colour);
    return EncodeJpeg(image);
}

} // namespace

// The constructor is given the cover path yet still yields the .json record path from the same
// base, so either extension fixes both paths. The creation date is stamped with the current time
// while the modify date stays 0, and the empty folder at the end shows that construction writes
// nothing.
TEST(ItemMedia, CreateFixesBothPathsAndTouchesNothing) {
    const QString folder = MediaFolder();
    const double before = DateTimeNow();
    const TItemMedia media(folder + Id + QStringLiteral(".jpeg"));
    EXPECT_EQ(media.FileData(), folder + Id + QStringLiteral(".json"));
    EXPECT_EQ(media.FileCover(), folder + Id + QStringLiteral(".jpeg"));
    EXPECT_TRUE(media.Name().isEmpty());
    EXPECT_EQ(media.Year(), 0);
    EXPECT_EQ(media.Rating(), 0.0f);
    EXPECT_GE(media.CreationDate(), before);
    EXPECT_LE(media.CreationDate(), DateTimeNow());
    EXPECT_EQ(media.LastModified(), 0.0);
    EXPECT_TRUE(media.Files().isEmpty());
    EXPECT_TRUE(media.GetProperyNames().isEmpty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(ItemMedia, SaveWritesTheExactRecordAndLoadGivesItBack) {
    const QString folder = MediaFolder();
    TItemMedia media(folder + Id + QStringLiteral(".json"));
    media.SetName(QStringLiteral("Blade Runner"));
    media.SetGenre(QStringLiteral("Sci-Fi/Noir"));
    media.SetYear(1982);
    media.SetRating(4.5f);
    media.SetCreationDate(45658.527682407);
    media.FileAdd(QStringLiteral("/films/br.mkv"));
    media.FileAdd(QStringLiteral("https://example.org/x"));
    media.PropPut(QStringLiteral("Studio"), QStringLiteral("Warner \u20AC"));
    media.PropPut(QStringLiteral("Director"), QStringLiteral("Ridley Scott"));

    // Save stamps LastModified with the current time, so the value is bracketed between two clock
    // readings instead of being fixed.
    const double before = DateTimeNow();
    media.Save();
    EXPECT_GE(media.LastModified(), before);
    EXPECT_LE(media.LastModified(), DateTimeNow());

    const QString expected =
        QStringLiteral("{\"name\":\"Blade Runner\",\"genre\":\"Sci-Fi\\/Noir\",\"year\":1982,"
                       "\"rating\":4.5,\"creation-date\":45658.527682407,\"modify-date\":") +
        JsonFloatToText(media.LastModified()) +
        QStringLiteral(",\"files\":[\"\\/films\\/br.mkv\",\"https:\\/\\/example.org\\/x\"],"
                       "\"properties\":{\"Director\":\"Ridley Scott\",\"Studio\":\"Warner "
                       "\\u20AC\"}}");
    EXPECT_EQ(ReadWholeFile(media.FileData()), RecordBytes(expected));
    // Only the record exists afterwards: Save writes no cover file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{Id + QStringLiteral(".json")});

    TItemMedia loaded(media.FileData());
    loaded.Load();
    EXPECT_EQ(loaded.Name(), media.Name());
    EXPECT_EQ(loaded.Genre(), media.Genre());
    EXPECT_EQ(loaded.Year(), 1982);
    EXPECT_EQ(loaded.Rating(), 4.5f);
    EXPECT_EQ(loaded.CreationDate(), 45658.527682407);
    // The modify date goes through decimal text, so it is compared within a tolerance, while the
    // creation date reads back exactly.
    EXPECT_NEAR(loaded.LastModified(), media.LastModified(), 1e-9);
    EXPECT_EQ(loaded.Files(), media.Files());
    EXPECT_EQ(loaded.GetProperyNames(), media.GetProperyNames());
    EXPECT_EQ(loaded.PropGet(QStringLiteral("Studio")), QStringLiteral("Warner \u20AC"));
}

// Load resets every field first, reads the optional keys that are there and stops at the first
// error, keeping what it read.
TEST(ItemMedia, LoadKeepsWhatWasReadBeforeAnError) {
    const QString folder = MediaFolder();
    const QString path = folder + Id + QStringLiteral(".json");
    // Holds every optional key ahead of files, so a case that fails later can show those values
    // kept.
    const QString full = QStringLiteral("\"name\":\"A\",\"genre\":\"G\",\"year\":2001,"
                                        "\"rating\":3.5,\"creation-date\":1.5,"
                                        "\"modify-date\":2.5,\"files\":[\"f\"]");
    const QString noKey = QStringLiteral("There is no key with the name \"%1\".");
    const QString notString = QStringLiteral("JValue is not of [STRING] type.");
    // Each row gives the text written to disk, the message Load must fail with, and the fields
    // expected afterwards; together they show both the reset and how far reading got.
    const struct {
        const char* Name;
        QString Text;
        QString Error; // empty: loads
        QString ExpectedName;
        int ExpectedYear;
        double ExpectedCreation;
        int ExpectedFiles;
        int ExpectedProperties;
    } cases[] = {
        {"only the required keys",
         QStringLiteral("{\"files\":[],\"properties\":{}}"),
         {},
         {},
         0,
         0,
         0,
         0},
        {"no properties", QStringLiteral("{") + full + QStringLiteral("}"),
         noKey.arg(QStringLiteral("properties")), QStringLiteral("A"), 2001, 1.5, 1, 0},
        {"no files", QStringLiteral("{\"name\":\"A\",\"properties\":{\"k\":\"v\"}}"),
         noKey.arg(QStringLiteral("files")), QStringLiteral("A"), 0, 0, 0, 0},
        {"year beyond 16 bits",
         QStringLiteral("{\"year\":70000,\"files\":[],\"properties\":{}}"),
         {},
         {},
         4464,
         0,
         0,
         0},
        {"unknown keys",
         QStringLiteral("{\"x\":1,\"name\":\"B\",\"files\":[],\"properties\":{},\"y\":[]}"),
         {},
         QStringLiteral("B"),
         0,
         0,
         0,
         0},
        {"name of the wrong type",
         QStringLiteral("{\"name\":5,\"files\":[],\"properties\":{}}"),
         notString,
         {},
         0,
         0,
         0,
         0},
        {"non-string property",
         QStringLiteral("{") + full + QStringLiteral(",\"properties\":{\"k\":1}}"), notString,
         QStringLiteral("A"), 2001, 1.5, 1, 0},
        {"non-string file", QStringLiteral("{\"name\":\"C\",\"files\":[1],\"properties\":{}}"),
         notString, QStringLiteral("C"), 0, 0, 0, 0},
        {"top level array",
         QStringLiteral("[1,2]"),
         QStringLiteral("JValue is not of [OBJECT] type."),
         {},
         0,
         0,
         0,
         0},
        {"not JSON",
         QStringLiteral("garbage"),
         QStringLiteral("Invalid Json format provided."),
         {},
         0,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRecord(path, c.Text);
        // Start from an entry that holds something in every field.
        TItemMedia media(path);
        media.SetName(QStringLiteral("old"));
        media.SetYear(1);
        media.SetLastModified(9);
        media.FileAdd(QStringLiteral("old"));
        media.PropPut(QStringLiteral("old"), QStringLiteral("old"));
        if (c.Error.isEmpty())
            EXPECT_NO_THROW(media.Load());
        else
            EXPECT_TRUE(FailsWith([&] { media.Load(); }, c.Error));
        // In "no files" the name A is kept but the k property is never read, so files are read
        // before properties. The year 70000 comes back as 4464, which is 70000 - 65536: only 16
        // bits of the year are kept.
        EXPECT_EQ(media.Name(), c.ExpectedName);
        EXPECT_EQ(media.Year(), c.ExpectedYear);
        EXPECT_EQ(media.CreationDate(), c.ExpectedCreation);
        EXPECT_EQ(media.Files().size(), c.ExpectedFiles);
        EXPECT_EQ(media.GetProperyNames().size(), c.ExpectedProperties);
    }

    // A record file that does not exist makes Load throw Exception.
    TItemMedia missing(folder + QStringLiteral("missing.json"));
    EXPECT_THROW(missing.Load(), Exception);
}

// Load ignores the extra key and Save writes only the known keys, starting with name, so the extra
// key is lost.
TEST(ItemMedia, UnknownKeysAreDroppedAtTheNextSave) {
    const QString path = MediaFolder() + Id + QStringLiteral(".json");
    WriteRecord(path,
                QStringLiteral("{\"extra\":true,\"name\":\"N\",\"files\":[],\"properties\":{}}"));
    TItemMedia media(path);
    media.Load();
    media.Save();
    EXPECT_FALSE(ReadWholeFile(path).contains("extra"));
    EXPECT_TRUE(ReadWholeFile(path).startsWith(RecordBytes(QStringLiteral("{\"name\":\"N\","))));
}

// Save does not create the missing folder; it throws Exception instead.
TEST(ItemMedia, SaveNeedsTheMediaFolder) {
    TItemMedia media(test::SandboxRoot() + QStringLiteral("no-folder/") + Id +
                     QStringLiteral(".json"));
    EXPECT_THROW(media.Save(), Exception);
}

// Property names are case sensitive. An empty value removes an existing property and adds nothing
// for an absent one, and PropGet of an absent name gives an empty string.
TEST(ItemMedia, Properties) {
    TItemMedia media(MediaFolder() + Id + QStringLiteral(".json"));
    // An empty value on an absent property does nothing.
    media.PropPut(QStringLiteral("Studio"), QString());
    EXPECT_TRUE(media.GetProperyNames().isEmpty());
    media.PropPut(QStringLiteral("Studio"), QStringLiteral("Ghibli"));
    media.PropPut(QStringLiteral("studio"), QStringLiteral("lower"));
    EXPECT_EQ(media.PropGet(QStringLiteral("Studio")), QStringLiteral("Ghibli"));
    EXPECT_EQ(media.PropGet(QStringLiteral("studio")), QStringLiteral("lower"));
    EXPECT_EQ(media.PropGet(QStringLiteral("Absent")), QString());
    media.PropPut(QStringLiteral("Studio"), QStringLiteral("Toei"));
    EXPECT_EQ(media.PropGet(QStringLiteral("Studio")), QStringLiteral("Toei"));
    // Removing Studio leaves only the lowercase studio.
    media.PropPut(QStringLiteral("Studio"), QString());
    EXPECT_EQ(media.GetProperyNames(), QStringList{QStringLiteral("studio")});
}

// PropGetAsString answers the built-in names Name, Genre, Year, Rating, Creation Date and Last
// Modified from the fixed fields, formatted with the system locale, and any other name from the
// properties; an unset Year still gives "0".
TEST(ItemMedia, PropGetAsStringGivesFixedFieldsByTheirBuiltInNames) {
    TItemMedia media(MediaFolder() + Id + QStringLiteral(".json"));
    EXPECT_EQ(media.PropGetAsString(QStringLiteral("Year")), QStringLiteral("0"));
    media.SetName(QStringLiteral("Title"));
    media.SetGenre(QStringLiteral("Drama"));
    media.SetYear(1999);
    media.SetRating(3.5f);
    media.SetCreationDate(45658.75);
    media.SetLastModified(45700.25);
    // A property called name neither hides the built-in Name nor is reached through it, because
    // the names are matched case sensitively.
    media.PropPut(QStringLiteral("name"), QStringLiteral("extra name"));
    media.PropPut(QStringLiteral("Studio"), QStringLiteral("S"));

    // The expected texts are built from the system locale, so the checks hold under any regional
    // settings; the two date numbers appear as short-format dates.
    const QLocale locale = QLocale::system();
    const struct {
        const char* Name;
        QString Expected;
    } cases[] = {
        {"Name", QStringLiteral("Title")},
        {"Genre", QStringLiteral("Drama")},
        {"Year", QStringLiteral("1999")},
        {"Rating", QStringLiteral("3") + locale.decimalPoint() + QStringLiteral("5")},
        {"Creation Date", locale.toString(QDate(2025, 1, 1), QLocale::ShortFormat)},
        {"Last Modified", locale.toString(QDate(2025, 2, 12), QLocale::ShortFormat)},
        {"name", QStringLiteral("extra name")},
        {"Studio", QStringLiteral("S")},
        {"Director", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media.PropGetAsString(QString::fromUtf8(c.Name)), c.Expected) << c.Name;
    // A whole rating prints with no decimal part.
    media.SetRating(4);
    EXPECT_EQ(media.PropGetAsString(QStringLiteral("Rating")), QStringLiteral("4"));
}

// Files is a plain list: repeats are kept, FileDelete removes only the first match, and a path
// that is not in the list is ignored.
TEST(ItemMedia, FilesKeepOrderAndRepeats) {
    TItemMedia media(MediaFolder() + Id + QStringLiteral(".json"));
    for (const char* path : {"/a", "/b", "/a", "/c"})
        media.FileAdd(QString::fromUtf8(path));
    media.FileDelete(QStringLiteral("/a"));
    EXPECT_EQ(media.Files(),
              (QStringList{QStringLiteral("/b"), QStringLiteral("/a"), QStringLiteral("/c")}));
    media.FileDelete(QStringLiteral("/absent"));
    EXPECT_EQ(media.Files().size(), 3);
}

// CopyTo copies name, genre, year, rating, creation date, files and properties, but the target
// keeps its own paths and LastModified (300, not 200). The files replace the target's list, so
// /old is gone, while the properties merge: Studio is overwritten and Only stays.
TEST(ItemMedia, CopyToMergesContentAndCopiesTheCover) {
    const QString folder = MediaFolder();
    TItemMedia source(folder + QStringLiteral("S.json"));
    source.SetName(QStringLiteral("Source"));
    source.SetGenre(QStringLiteral("G"));
    source.SetYear(2000);
    source.SetRating(2.5f);
    source.SetCreationDate(100.5);
    source.SetLastModified(200);
    source.FileAdd(QStringLiteral("/x"));
    source.PropPut(QStringLiteral("Studio"), QStringLiteral("New"));
    // Loading the cover writes the source's JPEG file, which CopyTo later copies byte for byte.
    source.CoverLoad(TGraphic::FromData(SmallJpeg()));

    TItemMedia target(folder + QStringLiteral("T.json"));
    target.SetLastModified(300);
    target.FileAdd(QStringLiteral("/old"));
    target.PropPut(QStringLiteral("Studio"), QStringLiteral("Old"));
    target.PropPut(QStringLiteral("Only"), QStringLiteral("kept"));
    source.CopyTo(target);

    EXPECT_EQ(target.Name(), QStringLiteral("Source"));
    EXPECT_EQ(target.Genre(), QStringLiteral("G"));
    EXPECT_EQ(target.Year(), 2000);
    EXPECT_EQ(target.Rating(), 2.5f);
    EXPECT_EQ(target.CreationDate(), 100.5);
    EXPECT_EQ(target.LastModified(), 300);
    EXPECT_EQ(target.FileData(), folder + QStringLiteral("T.json"));
    EXPECT_EQ(target.Files(), QStringList{QStringLiteral("/x")});
    EXPECT_EQ(target.PropGet(QStringLiteral("Studio")), QStringLiteral("New"));
    EXPECT_EQ(target.PropGet(QStringLiteral("Only")), QStringLiteral("kept"));
    EXPECT_EQ(ReadWholeFile(target.FileCover()), ReadWholeFile(source.FileCover()));
    // Only the cover is written.
    EXPECT_FALSE(QFileInfo::exists(target.FileData()));

    // A source without a cover leaves the destination's cover in place.
    TItemMedia bare(folder + QStringLiteral("B.json"));
    const QByteArray cover = ReadWholeFile(target.FileCover());
    bare.CopyTo(target);
    EXPECT_EQ(ReadWholeFile(target.FileCover()), cover);
}

// CoverGet reads the file at FileCover on each call and gives a null image when that file is
// missing or cannot be read as a picture.
TEST(ItemMedia, CoverLoadGetAndClear) {
    const QString folder = MediaFolder();
    TItemMedia media(folder + Id + QStringLiteral(".json"));
    EXPECT_TRUE(media.CoverGet().isNull());

    // Clearing an absent cover leaves the modification time alone.
    media.SetLastModified(5);
    media.CoverClear();
    EXPECT_EQ(media.LastModified(), 5);

    // A JPEG is written unchanged.
    const QByteArray jpeg = SmallJpeg();
    media.CoverLoad(TGraphic::FromData(jpeg));
    // Loading a cover counts as a change and raises LastModified, yet only the cover file is
    // written.
    EXPECT_GT(media.LastModified(), 5);
    EXPECT_EQ(ReadWholeFile(media.FileCover()), jpeg);
    EXPECT_EQ(media.CoverGet().size(), QSize(70, 90));
    EXPECT_FALSE(QFileInfo::exists(media.FileData()));

    // Any other picture is fitted and replaces it.
    QImage wide(1920, 1080, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    media.CoverLoad(TGraphic(wide));
    // A 1920 by 1080 source comes back as 900 by 700.
    EXPECT_EQ(media.CoverGet().size(), QSize(900, 700));

    media.SetLastModified(5);
    media.CoverClear();
    // Clearing an existing cover deletes the file and raises LastModified.
    EXPECT_GT(media.LastModified(), 5);
    EXPECT_FALSE(QFileInfo::exists(media.FileCover()));
    EXPECT_TRUE(media.CoverGet().isNull());

    // A damaged cover gives no picture.
    WriteFileAtomically(media.FileCover(), jpeg.left(jpeg.size() / 2));
    EXPECT_TRUE(media.CoverGet().isNull());
    // So does a folder in its place.
    DeleteFileIfExists(media.FileCover());
    ASSERT_TRUE(QDir().mkpath(media.FileCover()));
    EXPECT_TRUE(media.CoverGet().isNull());
}

// Delete removes both files, and a second call on files that are already gone does not throw. The
// in-memory fields survive, so Save can write the record again.
TEST(ItemMedia, DeleteRemovesBothFilesAndCanRunTwice) {
    const QString folder = MediaFolder();
    TItemMedia media(folder + Id + QStringLiteral(".json"));
    media.SetName(QStringLiteral("N"));
    media.Save();
    media.CoverLoad(TGraphic::FromData(SmallJpeg()));
    media.Delete();
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_NO_THROW(media.Delete());
    // The object stays usable.
    EXPECT_EQ(media.Name(), QStringLiteral("N"));
    media.Save();
    EXPECT_TRUE(QFileInfo::exists(media.FileData()));
}
