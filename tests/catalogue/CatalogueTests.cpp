/*
 * Tests TCatalogue against real data folders. It covers folder path derivation, the first-start
 * offer of default libraries, loading past damaged or stray files, the media cover cache, and the
 * problem report from CheckCatalogue. The calls follow a fixed order: SetDataFolder, then Load or
 * CreateDefaultLibraries, then queries. Records are written either through the item classes' Save
 * or as raw bytes through WriteText, to simulate damage. Some tests open a second TCatalogue on
 * the same folder, which shows that the state was written to disk.
 */
#include "common/IdGenerator.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueCheck.h"
#include "quillet/catalogue/CoverCodec.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Replaces the user prompt with a fixed answer. It counts the calls and keeps the last title and
// text, so tests can check whether the question was asked and what it said.
class ScriptedQuestion : public IFirstRunQuestion {
public:
    explicit ScriptedQuestion(bool answer) : answer_(answer) {}
    bool Ask(const QString& title, const QString& text) override {
        ++asked;
        lastTitle = title;
        lastText = text;
        return answer_;
    }
    int asked = 0;
    QString lastTitle;
    QString lastText;

private:
    bool answer_;
};

// A data folder with the folder layout the application manager creates.
QString MakeDataFolder() {
    // Adds the two record subfolders that Load reads from the database folder.
    const QString data = test::MakeTempFolder(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("database/libraries"));
    QDir().mkpath(data + QStringLiteral("database/related-groups"));
    return data;
}

void WriteText(const QString& path, const QByteArray& bytes) {
    // As with Touch, a failed open returns only from this helper.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The data folder may be given with or without its trailing slash. Either way each derived folder
// ends in exactly one delimiter.
TEST(Catalogue, FoldersEndWithOneDelimiter) {
    TCatalogue catalogue;
    catalogue.SetDataFolder(QStringLiteral("/data/"));
    EXPECT_EQ(catalogue.DatabaseFolder(), QStringLiteral("/data/database/"));
    EXPECT_EQ(catalogue.LibrariesFolder(), QStringLiteral("/data/database/libraries/"));
    EXPECT_EQ(catalogue.RelatedGroupsFolder(), QStringLiteral("/data/database/related-groups/"));
    catalogue.SetDataFolder(QStringLiteral("/data"));
    EXPECT_EQ(catalogue.DatabaseFolder(), QStringLiteral("/data/database/"));
}

TEST(Catalogue, FirstStartAsksOnceAndYesCreatesTheSevenLibraries) {
    const QString data = MakeDataFolder();
    {
        // This inner scope destroys the first catalogue before reopening, so the second Load sees
        // only what reached the disk.
        TCatalogue catalogue;
        catalogue.SetDataFolder(data);
        catalogue.Load();
        ScriptedQuestion yes(true);
        EXPECT_TRUE(catalogue.OfferDefaultLibraries(yes));
        EXPECT_EQ(yes.asked, 1);
        EXPECT_EQ(yes.lastTitle, QStringLiteral("Initialize with default libraries?"));
        EXPECT_EQ(yes.lastText,
                  QStringLiteral("It seems you don't have and libraries at all.\r\rIt's "
                                 "recommended the software to initialize some default libraries "
                                 "for you.\r\rCreate the default libraries?"));
        // The prompt uses carriage returns, not newlines, between its paragraphs.
        EXPECT_FALSE(yes.lastText.contains(QLatin1Char('\n')));
        EXPECT_EQ(catalogue.Libraries().size(), 7u);
    }
    TCatalogue reopened;
    reopened.SetDataFolder(data);
    reopened.Load();
    ASSERT_EQ(reopened.Libraries().size(), 7u);
    QStringList names;
    // Each library's record is LibrariesFolder plus its id plus .json, and its media folder exists
    // and starts empty.
    for (const auto& [id, library] : reopened.Libraries()) {
        EXPECT_EQ(library->FileData(), reopened.LibrariesFolder() + id + QStringLiteral(".json"));
        EXPECT_TRUE(QFileInfo(library->Folder()).isDir()) << library->Folder().toStdString();
        EXPECT_TRUE(library->Media().empty());
        names.append(library->Name());
        if (library->Name() == QLatin1String("Music")) {
            EXPECT_EQ(library->Icon(), u'\uE7F6');
            EXPECT_EQ(library->MediaProperties(),
                      QStringList({QStringLiteral("Artist"), QStringLiteral("Album"),
                                   QStringLiteral("Length"), QStringLiteral("Release Date")}));
        }
    }
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Anime"), QStringLiteral("Audio Books"),
                                  QStringLiteral("Books"), QStringLiteral("Games"),
                                  QStringLiteral("Movies"), QStringLiteral("Music"),
                                  QStringLiteral("TV Shows")}));
    // Once libraries exist, the offer returns false without asking.
    ScriptedQuestion never(true);
    EXPECT_FALSE(reopened.OfferDefaultLibraries(never));
    EXPECT_EQ(never.asked, 0);
}

TEST(Catalogue, NoCreatesNothingAndAsksAgainNextTime) {
    const QString data = MakeDataFolder();
    // The second pass is the next start. Because answering no wrote nothing, the question comes
    // again.
    for (int start = 0; start < 2; ++start) {
        TCatalogue catalogue;
        catalogue.SetDataFolder(data);
        catalogue.Load();
        ScriptedQuestion no(false);
        EXPECT_FALSE(catalogue.OfferDefaultLibraries(no));
        EXPECT_EQ(no.asked, 1);
        EXPECT_TRUE(catalogue.Libraries().empty());
        EXPECT_TRUE(QDir(catalogue.LibrariesFolder()).isEmpty());
    }
}

// A related-group record on its own counts as existing data, so no first-start question is asked.
TEST(Catalogue, GroupsAloneMeanNoFirstStart) {
    const QString data = MakeDataFolder();
    TItemRelationGroup group(data + QStringLiteral("database/related-groups/") +
                             TIDGenerator::GenerateUUID() + QStringLiteral(".json"));
    group.SetName(QStringLiteral("Favourites"));
    group.Save();
    TCatalogue catalogue;
    catalogue.SetDataFolder(data);
    catalogue.Load();
    ScriptedQuestion question(true);
    EXPECT_FALSE(catalogue.OfferDefaultLibraries(question));
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(catalogue.RelatedGroups().size(), 1u);
}

// The truncated BROKEN.json is still registered under its file name with defaults: an empty name
// and the icon checked below. Its media folder is not read. The .txt file, the upper-case
// extension and the nested file are skipped, as ListJsonFiles skips them. The group whose media
// field has the wrong type keeps its name but has no media.
TEST(Catalogue, DamagedFilesAreRegisteredWithWhatWasReadAndOthersIgnored) {
    const QString data = MakeDataFolder();
    const QString libraries = data + QStringLiteral("database/libraries/");
    const QString groups = data + QStringLiteral("database/related-groups/");
    WriteText(libraries + QStringLiteral("BROKEN.json"), "{\"name\": \"Half");
    QDir().mkpath(libraries + QStringLiteral("BROKEN"));
    // The media of a library whose own file failed are not loaded.
    TItemMedia orphan(libraries + QStringLiteral("BROKEN/M1.json"));
    orphan.Save();
    WriteText(libraries + QStringLiteral("notes.txt"), "not a record");
    WriteText(libraries + QStringLiteral("UPPER.JSON"), "{}");
    QDir().mkpath(libraries + QStringLiteral("sub"));
    WriteText(libraries + QStringLiteral("sub/NESTED.json"), "{}");
    WriteText(groups + QStringLiteral("G1.json"), "{\"name\":\"Kept\",\"media\":5}");

    TCatalogue catalogue;
    catalogue.SetDataFolder(data);
    catalogue.Load();
    ASSERT_EQ(catalogue.Libraries().size(), 1u);
    const TItemLibrary* broken = catalogue.LibraryFind(QStringLiteral("BROKEN"));
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->Name().isEmpty());
    EXPECT_EQ(broken->Icon(), u'\uE8F1');
    EXPECT_TRUE(broken->Media().empty());
    const TItemRelationGroup* group = catalogue.GroupFind(QStringLiteral("G1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), QStringLiteral("Kept"));
    EXPECT_EQ(group->MediaCount(), 0);
}

// A data folder that does not exist makes Load leave the catalogue empty instead of failing.
TEST(Catalogue, MissingFoldersLoadNothing) {
    TCatalogue catalogue;
    catalogue.SetDataFolder(test::MakeTempFolder() + QStringLiteral("absent"));
    catalogue.Load();
    EXPECT_TRUE(catalogue.IsEmpty());
}

TEST(Catalogue, CoverCacheReadsTheDiskOnceUntilDropped) {
    const QString data = MakeDataFolder();
    TCatalogue catalogue;
    catalogue.SetDataFolder(data);
    // The test takes the first returned id and so relies on at least one default library being
    // created.
    const QString libraryId = catalogue.CreateDefaultLibraries().first();
    TItemLibrary* library = catalogue.LibraryFind(libraryId);
    auto media = std::make_unique<TItemMedia>(library->Folder() + QStringLiteral("M.json"));
    media->Save();
    TItemMedia* entry = media.get();
    // Ownership moves into the library's media map. The raw pointer taken above stays valid
    // because the object itself does not move.
    library->Media()[QStringLiteral("M")] = std::move(media);

    // No cover: remembered as missing, so a cover written behind the cache's back is not seen.
    EXPECT_TRUE(catalogue.CacheMediaCoverGet(QStringLiteral("M"), libraryId).isNull());
    QImage red(900, 700, QImage::Format_RGB32);
    red.fill(Qt::red);
    WriteFileAtomically(entry->FileCover(), EncodeJpeg(red));
    // The first Get recorded a miss, so the cover written afterwards is not seen and the cache
    // holds one slot.
    EXPECT_TRUE(catalogue.CacheMediaCoverGet(QStringLiteral("M"), libraryId).isNull());
    EXPECT_EQ(catalogue.MediaCoversCache().Count(), 1);

    // Removing the slot makes the next Get read the 900x700 cover from disk. After that, the image
    // stays cached even when the file is deleted.
    catalogue.CacheMediaCoverRemove(QStringLiteral("M"), libraryId);
    const QImage cover = catalogue.CacheMediaCoverGet(QStringLiteral("M"), libraryId);
    ASSERT_FALSE(cover.isNull());
    EXPECT_EQ(cover.size(), QSize(900, 700));
    QFile::remove(entry->FileCover());
    EXPECT_FALSE(catalogue.CacheMediaCoverGet(QStringLiteral("M"), libraryId).isNull());

    // Clearing drops every slot, so the next Get goes back to disk and finds the cover gone.
    catalogue.CacheMediaCoversClear();
    EXPECT_EQ(catalogue.MediaCoversCache().Count(), 0);
    EXPECT_TRUE(catalogue.CacheMediaCoverGet(QStringLiteral("M"), libraryId).isNull());

    // Unknown entries are not cached; removing an absent slot does nothing.
    EXPECT_TRUE(catalogue.CacheMediaCoverGet(QStringLiteral("X"), libraryId).isNull());
    // An unknown media id is not cached. The count of 1 is the slot for M that the previous Get
    // re-created as a miss.
    catalogue.CacheMediaCoverRemove(QStringLiteral("X"), libraryId);
    EXPECT_EQ(catalogue.MediaCoversCache().Count(), 1);
}

// The setup has one problem of each kind. BAD.json gives its name as a number, LOST.jpeg has no
// record beside it, and the group refers to GONE, which was never saved. Load runs last so the
// catalogue sees all of these files.
TEST(Catalogue, CheckListsDamagedRecordsMissingReferencesAndOrphanCovers) {
    const QString data = MakeDataFolder();
    TCatalogue catalogue;
    catalogue.SetDataFolder(data);
    const QString libraryId = catalogue.CreateDefaultLibraries().first();
    TItemLibrary* library = catalogue.LibraryFind(libraryId);
    TItemMedia good(library->Folder() + QStringLiteral("GOOD.json"));
    good.Save();
    WriteText(library->Folder() + QStringLiteral("BAD.json"), "{\"name\": 5}");
    WriteText(library->Folder() + QStringLiteral("LOST.jpeg"), "x");
    TItemRelationGroup group(catalogue.RelatedGroupsFolder() + QStringLiteral("G.json"));
    group.SetName(QStringLiteral("G"));
    group.MediaAdd(libraryId, QStringLiteral("GOOD"));
    group.MediaAdd(libraryId, QStringLiteral("GONE"));
    group.Save();
    catalogue.Load();

    const auto problems = CheckCatalogue(catalogue);
    ASSERT_EQ(problems.size(), 3u);
    int damaged = 0, missing = 0, orphans = 0;
    for (const TCatalogueProblem& problem : problems) {
        switch (problem.Kind) {
        case TCatalogueProblem::TKind::DamagedRecord:
            ++damaged;
            EXPECT_TRUE(problem.Path.endsWith(QLatin1String("BAD.json")));
            EXPECT_FALSE(problem.Message.isEmpty());
            break;
        case TCatalogueProblem::TKind::MissingReference:
            ++missing;
            EXPECT_TRUE(problem.Message.contains(QLatin1String(":GONE")));
            break;
        case TCatalogueProblem::TKind::OrphanCover:
            ++orphans;
            EXPECT_TRUE(problem.Path.endsWith(QLatin1String("LOST.jpeg")));
            break;
        }
    }
    // With three problems in total and one damaged and one missing, exactly one orphan cover
    // remains.
    EXPECT_EQ(damaged + missing + orphans, 3);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(missing, 1);
}
