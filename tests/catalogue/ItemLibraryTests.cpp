/*
 * Tests TItemLibrary, a library record stored as a JSON file whose sibling folder (the file path
 * minus ".json", plus "/") holds one JSON record per entry. Construction derives the paths and
 * creation date without touching the disk. Save and Load write and read the record key by key.
 * LoadMedia fills the media map from the folder, SaveMedia creates the folder, and Delete removes
 * the record and the folder. RecordBytes and WriteRecord build the exact bytes a record is
 * expected to have on disk.
 */
#include "RecordTestSupport.h"
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/ItemLibrary.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;
using test::FailsWith;
using test::RecordBytes;
using test::WriteRecord;

namespace {

// A fixed id used as the stem of the library file and folder names.
const QString Id = QStringLiteral("0B5F0C0E-2D43-4C5E-9A0B-8F1E2D3C4B5A");

} // namespace

TEST(ItemLibrary, CreateDerivesTheMediaFolder) {
    const QString folder = test::MakeTempFolder(QStringLiteral("libraries"));
    const double before = DateTimeNow();
    const TItemLibrary library(folder + Id + QStringLiteral(".json"));
    EXPECT_EQ(library.FileData(), folder + Id + QStringLiteral(".json"));
    EXPECT_EQ(library.Folder(), folder + Id + QStringLiteral("/"));
    EXPECT_TRUE(library.Name().isEmpty());
    // A new library starts with icon U+E8F1, an empty name and no properties.
    EXPECT_EQ(library.Icon(), u'\uE8F1');
    EXPECT_TRUE(library.MediaProperties().isEmpty());
    // The creation date is taken at construction, so it is at least the time sampled just before.
    EXPECT_GE(library.CreationDate(), before);
    EXPECT_TRUE(library.Media().empty());
    // Constructing a library creates neither the record nor the media folder.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(ItemLibrary, SaveWritesTheExactRecordAndLoadGivesItBack) {
    const QString folder = test::MakeTempFolder(QStringLiteral("libraries"));
    TItemLibrary library(folder + Id + QStringLiteral(".json"));
    library.SetName(QStringLiteral("Films \"A\""));
    library.SetIcon(u'\uE8B2');
    library.SetCreationDate(45658.5);
    library.SetMediaProperties(
        {QStringLiteral("Studio"), QStringLiteral("Director"), QStringLiteral("Length")});
    library.Save();
    // The icon is stored as a plain integer (0xE8B2 = 59570). Keys appear in the order name, icon,
    // creation-date, media-props, and the embedded quotes are escaped.
    EXPECT_EQ(ReadWholeFile(library.FileData()),
              RecordBytes(QStringLiteral(
                  "{\"name\":\"Films \\\"A\\\"\",\"icon\":59570,\"creation-date\":45658.5,"
                  "\"media-props\":[\"Studio\",\"Director\",\"Length\"]}")));
    // Saving writes only the library file; the media folder is made by SaveMedia.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{Id + QStringLiteral(".json")});

    TItemLibrary loaded(library.FileData());
    loaded.Load();
    EXPECT_EQ(loaded.Name(), library.Name());
    EXPECT_EQ(loaded.Icon(), u'\uE8B2');
    EXPECT_EQ(loaded.CreationDate(), 45658.5);
    EXPECT_EQ(loaded.MediaProperties(), library.MediaProperties());

    library.SetMediaProperties({});
    library.Save();
    // An empty property list is still written, as [].
    EXPECT_EQ(ReadWholeFile(library.FileData()),
              RecordBytes(QStringLiteral("{\"name\":\"Films \\\"A\\\"\",\"icon\":59570,"
                                         "\"creation-date\":45658.5,\"media-props\":[]}")));
}

// Every key is required; the fields read before a failure keep their new values.
TEST(ItemLibrary, LoadStopsAtTheFirstMissingOrWrongKey) {
    const QString path =
        test::MakeTempFolder(QStringLiteral("libraries")) + Id + QStringLiteral(".json");
    const QString noKey = QStringLiteral("There is no key with the name \"%1\".");
    const struct {
        const char* Name;
        QString Text;
        QString Error;
        QString ExpectedName;
        TUserIcon ExpectedIcon;
        bool CreationRead;
        // Fields read before a failure keep their new values, so the expected name and icon show
        // how far each load got.
        int ExpectedProperties;
    } cases[] = {
        {"name and icon only", QStringLiteral("{\"name\":\"Books\",\"icon\":59190}"),
         noKey.arg(QStringLiteral("creation-date")), QStringLiteral("Books"), u'\uE736', false, 0},
        {"icon with high bits",
         QStringLiteral(
             "{\"name\":\"M\",\"icon\":125106,\"creation-date\":1,\"media-props\":[\"a\"]}"),
         {},
         QStringLiteral("M"),
         u'\uE8B2',
         true,
         1},
        {"no name",
         QStringLiteral("{\"icon\":59570}"),
         noKey.arg(QStringLiteral("name")),
         {},
         u'\uE8F1',
         false,
         0},
        {"icon as text", QStringLiteral("{\"name\":\"N\",\"icon\":\"x\"}"),
         QStringLiteral("JValue is not of [INTEGER] type."), QStringLiteral("N"), u'\uE8F1', false,
         0},
        {"no property list", QStringLiteral("{\"name\":\"N\",\"icon\":1,\"creation-date\":2}"),
         noKey.arg(QStringLiteral("media-props")), QStringLiteral("N"), u'\1', true, 0},
        {"invalid JSON",
         QStringLiteral("{\"name\""),
         QStringLiteral("Invalid Json format provided."),
         {},
         u'\uE8F1',
         false,
         0},
        {"unknown keys",
         QStringLiteral(
             "{\"x\":0,\"name\":\"U\",\"icon\":0,\"creation-date\":3,\"media-props\":[],\"y\":1}"),
         {},
         QStringLiteral("U"),
         u'\0',
         true,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRecord(path, c.Text);
        TItemLibrary library(path);
        // The creation date from the constructor is recorded to tell whether Load overwrote it.
        const double created = library.CreationDate();
        if (c.Error.isEmpty())
            EXPECT_NO_THROW(library.Load());
        else
            EXPECT_TRUE(FailsWith([&] { library.Load(); }, c.Error));
        EXPECT_EQ(library.Name(), c.ExpectedName);
        EXPECT_EQ(library.Icon(), c.ExpectedIcon);
        EXPECT_EQ(library.CreationDate() != created, c.CreationRead);
        EXPECT_EQ(library.MediaProperties().size(), c.ExpectedProperties);
    }
}

TEST(ItemLibrary, LoadMediaListsEveryEntryFileEvenDamagedOnes) {
    const QString folder = test::MakeTempFolder(QStringLiteral("libraries"));
    TItemLibrary library(folder + Id + QStringLiteral(".json"));
    // No media folder: no entries and no error.
    EXPECT_NO_THROW(library.LoadMedia());
    EXPECT_TRUE(library.Media().empty());

    library.SaveMedia();
    const QString media = library.Folder();
    WriteRecord(media + QStringLiteral("A.json"),
                QStringLiteral("{\"name\":\"Alpha\",\"files\":[],\"properties\":{}}"));
    WriteRecord(media + QStringLiteral("B.json"),
                QStringLiteral("{\"name\":\"Beta\",\"year\":1990,\"files\":[]}"));
    // C.json is not JSON but is still listed, with an empty name.
    WriteRecord(media + QStringLiteral("C.json"), QStringLiteral("not json"));
    WriteFileAtomically(media + QStringLiteral("A.jpeg"), "cover");
    // D.jpeg has no record, and the temporary file and the sub folder are not records, so none of
    // them becomes an entry.
    WriteFileAtomically(media + QStringLiteral("D.jpeg"), "cover of nothing");
    WriteFileAtomically(media + QStringLiteral("A.json.tmp-x1y2z3"), "left by a crash");
    ASSERT_TRUE(QDir(media).mkpath(QStringLiteral("sub")));
    WriteRecord(media + QStringLiteral("sub/E.json"),
                QStringLiteral("{\"files\":[],\"properties\":{}}"));

    // Reloading replaces whatever the map held.
    library.Media()[QStringLiteral("stale")] =
        std::make_unique<TItemMedia>(media + QStringLiteral("stale.json"));
    library.LoadMedia();
    // Only A, B and C remain: the stale entry is gone and sub/E.json is not found.
    ASSERT_EQ(library.Media().size(), 3u);
    EXPECT_EQ(library.Media().at(QStringLiteral("A"))->Name(), QStringLiteral("Alpha"));
    // An entry's cover is the .jpeg with the same stem beside its record.
    EXPECT_EQ(library.Media().at(QStringLiteral("A"))->FileCover(),
              media + QStringLiteral("A.jpeg"));
    // Damaged entries keep what they read.
    EXPECT_EQ(library.Media().at(QStringLiteral("B"))->Name(), QStringLiteral("Beta"));
    // B has no properties key, yet keeps the name and year it read before failing.
    EXPECT_EQ(library.Media().at(QStringLiteral("B"))->Year(), 1990);
    EXPECT_TRUE(library.Media().at(QStringLiteral("C"))->Name().isEmpty());
}

TEST(ItemLibrary, SaveMediaCreatesTheFolderOnce) {
    const QString root = test::MakeTempFolder(QStringLiteral("libraries"));
    // The media folder is several levels below a root where neither level exists yet.
    TItemLibrary library(root + QStringLiteral("deeper/still/") + Id + QStringLiteral(".json"));
    library.SaveMedia();
    EXPECT_TRUE(QFileInfo(library.Folder()).isDir());
    WriteFileAtomically(library.Folder() + QStringLiteral("M.json"), "x");
    // A second call on an existing folder succeeds and keeps the files inside it.
    EXPECT_NO_THROW(library.SaveMedia());
    EXPECT_TRUE(QFileInfo::exists(library.Folder() + QStringLiteral("M.json")));
}

TEST(ItemLibrary, DeleteRemovesTheFileAndTheWholeMediaFolder) {
    const QString root = test::MakeTempFolder(QStringLiteral("libraries"));
    const QString outside = test::MakeTempFolder(QStringLiteral("outside"));
    WriteFileAtomically(outside + QStringLiteral("keep.txt"), "keep");

    TItemLibrary library(root + Id + QStringLiteral(".json"));
    library.Save();
    library.SaveMedia();
    TItemMedia media(library.Folder() + QStringLiteral("M.json"));
    media.Save();
    QImage cover(50, 50, QImage::Format_RGB32);
    cover.fill(Qt::red);
    media.CoverLoad(TGraphic(cover));
    ASSERT_TRUE(QDir(library.Folder()).mkpath(QStringLiteral("nested")));
    // A link inside the media folder points to a folder outside the library's root.
    ASSERT_TRUE(QFile::link(outside, library.Folder() + QStringLiteral("nested/out")));

    library.Delete();
    // The record, the media folder, the cover and the nested link are all gone, but keep.txt
    // outside remains.
    EXPECT_TRUE(QDir(root).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("keep.txt")));
    // Deleting again when nothing is left does not throw, and the library keeps its paths.
    EXPECT_NO_THROW(library.Delete());
    EXPECT_EQ(library.FileData(), root + Id + QStringLiteral(".json"));
}
