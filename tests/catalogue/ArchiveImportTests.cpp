/*
 * Tests catalogue export and import in a fresh temporary tree per test. The root holds the
 * archives, and root/data/ holds the catalogue folder database/ along with the backup folders and
 * pending-import note that import creates beside it. Each test exports, imports and compares byte
 * snapshots of the folders. It then checks listing, removal and restore of backups, the pending
 * note, loading through TCatalogue, and the exact message and untouched disk for refused archives.
 */
#include "ArchiveTestSupport.h"
#include "common/Exception.h"
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueArchive.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class CatalogueArchiveTest : public ::testing::Test {
protected:
    // Both top-level folders are made empty up front, so a test that never calls FillCatalogue
    // still exports a catalogue of two empty folders.
    void SetUp() override {
        root = MakeTempFolder(QStringLiteral("import"));
        data = root + QStringLiteral("data/");
        database = data + QStringLiteral("database/");
        QDir().mkpath(database + QStringLiteral("libraries"));
        QDir().mkpath(database + QStringLiteral("related-groups"));
    }

    // A small catalogue with a nested media folder; tag tells catalogues apart.
    void FillCatalogue(const QByteArray& tag) {
        WriteTestFile(database + QStringLiteral("libraries/L1.json"), "library " + tag);
        WriteTestFile(database + QStringLiteral("libraries/L1/M1.json"), "media " + tag);
        // The picture is 20000 bytes plus the tag, so catalogues filled with different tags differ
        // in every file, the large one included.
        WriteTestFile(database + QStringLiteral("libraries/L1/M1.jpeg"),
                      QByteArray(20000, '\xFF') + tag);
        WriteTestFile(database + QStringLiteral("related-groups/G1.json"), "group " + tag);
    }

    // Returns the message of the Exception that ImportCatalogue throws, or an empty string when
    // the import succeeds; other exception types pass through.
    QString MessageOfImport(const QString& zip, const TArchiveLimits& limits) {
        try {
            ImportCatalogue(zip, database, limits);
        } catch (const Exception& error) {
            return error.message();
        }
        return {};
    }

    QString root;
    QString data;
    QString database;
};

} // namespace

TEST_F(CatalogueArchiveTest, ImportReplacesTheCatalogueAndKeepsTheOldOneAsBackup) {
    FillCatalogue("A");
    const auto catalogueA = FolderSnapshot(database);
    const QString zip = root + QStringLiteral("a.zip");
    ExportCatalogue(database, zip);

    QDir(database).removeRecursively();
    FillCatalogue("B");
    // This file exists only in B, so import must replace the folder rather than merge into it:
    // afterwards the file is gone from the catalogue and present in the backup.
    WriteTestFile(database + QStringLiteral("libraries/L2.json"), "only in B");
    const auto catalogueB = FolderSnapshot(database);

    const TCatalogueImport result = ImportCatalogue(zip, database);
    EXPECT_EQ(FolderSnapshot(database), catalogueA);
    ASSERT_FALSE(result.BackupFolder.isEmpty());
    EXPECT_TRUE(result.BackupFolder.startsWith(data + QStringLiteral("database-backup-")));
    EXPECT_EQ(FolderSnapshot(result.BackupFolder), catalogueB);
    // Exactly one backup is listed for this catalogue, so the data folder then holds only the
    // catalogue and that backup.
    EXPECT_EQ(ImportBackupFolders(database), QStringList{result.BackupFolder});
    // Nothing else is left beside the catalogue.
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2);

    // Only a backup of this catalogue can be removed through the backup call.
    for (const QString& other :
         QStringList{database, data, root, data + QStringLiteral("database-backup")})
        EXPECT_THROW(RemoveImportBackup(database, other), Exception) << other.toStdString();
    // Every refused removal, the one naming the catalogue itself included, must leave the
    // catalogue in place.
    EXPECT_TRUE(QFileInfo(database).isDir());
    RemoveImportBackup(database, result.BackupFolder);
    EXPECT_FALSE(QFileInfo::exists(result.BackupFolder));
    EXPECT_TRUE(ImportBackupFolders(database).isEmpty());
}

TEST_F(CatalogueArchiveTest, RestoringTheBackupPutsTheOldCatalogueBack) {
    FillCatalogue("A");
    const QString zip = root + QStringLiteral("a.zip");
    ExportCatalogue(database, zip);
    // This file is added after export, so the catalogue differs from the archive, and restoring
    // the first backup must bring the file back.
    WriteTestFile(database + QStringLiteral("libraries/L2.json"), "added later");
    const auto before = FolderSnapshot(database);

    const TCatalogueImport first = ImportCatalogue(zip, database);
    // A second import in the same second gets a backup folder of its own.
    const TCatalogueImport second = ImportCatalogue(zip, database);
    // Both imports replace the same catalogue, and both backups are listed, the first before the
    // second.
    EXPECT_NE(first.BackupFolder, second.BackupFolder);
    EXPECT_EQ(ImportBackupFolders(database),
              QStringList({first.BackupFolder, second.BackupFolder}));

    // Restoring swaps the first backup back in as the catalogue and drops it from the listing; the
    // second backup is left as it was.
    RestoreImportBackup(database, first.BackupFolder);
    EXPECT_EQ(FolderSnapshot(database), before);
    EXPECT_EQ(ImportBackupFolders(database), QStringList{second.BackupFolder});
    // The data folder is not a backup of this catalogue, so restoring from it is refused.
    EXPECT_THROW(RestoreImportBackup(database, data), Exception);
}

TEST_F(CatalogueArchiveTest, PendingImportNoteRemovesOnlyTheBackupItNames) {
    FillCatalogue("A");
    const QString zip = root + QStringLiteral("a.zip");
    ExportCatalogue(database, zip);
    const TCatalogueImport kept = ImportCatalogue(zip, database);
    const TCatalogueImport pending = ImportCatalogue(zip, database);
    const auto imported = FolderSnapshot(database);

    EXPECT_TRUE(FinishPendingImport(database).isEmpty()); // no note: nothing to do
    // The note names the newer backup; the older one must survive the cleanup that follows.
    MarkImportBackupPending(database, pending.BackupFolder);
    // FinishPendingImport returns the path of the backup it removed and deletes only that folder;
    // the catalogue stays as imported.
    EXPECT_EQ(FinishPendingImport(database), pending.BackupFolder);
    EXPECT_EQ(ImportBackupFolders(database), QStringList{kept.BackupFolder});
    EXPECT_EQ(FolderSnapshot(database), imported);
    EXPECT_TRUE(FinishPendingImport(database).isEmpty()); // the note went with it

    // A note is only a hint: one that names the catalogue itself, a folder elsewhere or no
    // backup at all is dropped and nothing is deleted.
    EXPECT_THROW(MarkImportBackupPending(database, database), Exception);
    const QString note = data + QStringLiteral("database.import-pending");
    // The names tried are the catalogue's own name, a relative path leading back to it, the parent
    // folder, the bare backup prefix with nothing after it, and no name at all.
    for (const QByteArray& named :
         {QByteArray("database"), QByteArray("../data/database"), QByteArray(".."),
          QByteArray("database-backup-"), QByteArray("")}) {
        WriteTestFile(note, named);
        EXPECT_TRUE(FinishPendingImport(database).isEmpty()) << named.constData();
        EXPECT_FALSE(QFileInfo::exists(note));
    }
    EXPECT_EQ(FolderSnapshot(database), imported);
    EXPECT_EQ(ImportBackupFolders(database), QStringList{kept.BackupFolder});
}

TEST_F(CatalogueArchiveTest, EmptyCatalogueRoundTripsAndLoads) {
    const QString zip = root + QStringLiteral("empty.zip");
    // The catalogue here is only the two empty folders made in SetUp, and its archive has no
    // members, since folders give no member.
    ExportCatalogue(database, zip);
    EXPECT_TRUE(ReadZip(zip).empty());

    FillCatalogue("B");
    // Importing the memberless archive over catalogue B still moves B to a backup, because a
    // catalogue was there.
    const TCatalogueImport result = ImportCatalogue(zip, database);
    EXPECT_FALSE(result.BackupFolder.isEmpty());
    const std::map<QString, QByteArray> empty{{"libraries", "<folder>"},
                                              {"related-groups", "<folder>"}};
    // The catalogue is rebuilt as just the two empty top-level folders, and TCatalogue then loads
    // it as empty.
    EXPECT_EQ(FolderSnapshot(database), empty);
    TCatalogue catalogue;
    catalogue.SetDataFolder(data);
    catalogue.Load();
    EXPECT_TRUE(catalogue.IsEmpty());
}

TEST_F(CatalogueArchiveTest, ImportedRecordsLoadAsTheExportedCatalogue) {
    TCatalogue original;
    original.SetDataFolder(data);
    const QStringList ids = original.CreateDefaultLibraries();
    const QString zip = root + QStringLiteral("defaults.zip");
    ExportCatalogue(database, zip);

    // An archive of the original layout: one library file, nothing else, no catalogue yet.
    const QString member = QStringLiteral("libraries/") + ids.first() + QStringLiteral(".json");
    QFile record(database + member);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString single = root + QStringLiteral("single.zip");
    WriteZip(single, {{member.toStdString(), record.readAll()}});
    // With the catalogue folder gone there is nothing to back up, so the import reports an empty
    // backup folder.
    QDir(database).removeRecursively();
    const TCatalogueImport none = ImportCatalogue(single, database);
    EXPECT_TRUE(none.BackupFolder.isEmpty());
    EXPECT_TRUE(QFileInfo(database + QStringLiteral("related-groups")).isDir());
    // The archive holds no folders; the library's empty media folder is made again so that
    // entries can be saved into it.
    EXPECT_TRUE(QFileInfo(database + QStringLiteral("libraries/") + ids.first()).isDir());

    // The full export then replaces the one-library catalogue, and loading it must give seven
    // libraries with the same ids and names as the original.
    ImportCatalogue(zip, database);
    TCatalogue loaded;
    loaded.SetDataFolder(data);
    loaded.Load();
    ASSERT_EQ(loaded.Libraries().size(), 7u);
    for (const QString& id : ids) {
        ASSERT_NE(loaded.LibraryFind(id), nullptr);
        EXPECT_EQ(loaded.LibraryFind(id)->Name(), original.LibraryFind(id)->Name());
    }
}

// Every damaged or hostile archive is refused with its reason, and the data folder stays
// byte for byte as it was: no staging or backup folder, nothing extracted anywhere.
TEST_F(CatalogueArchiveTest, HostileOrBrokenArchivesLeaveTheCatalogueUnchanged) {
    FillCatalogue("A");
    const QString good = root + QStringLiteral("good.zip");
    ExportCatalogue(database, good);
    const QByteArray goodBytes = [&] {
        QFile file(good);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QFile::remove(good);

    // The limits are 1048576 expanded bytes and 50 members, so the 3 MiB member and the 51 members
    // below each exceed one of them.
    const TArchiveLimits limits{1024 * 1024, 50};
    std::vector<TZipEntry> many;
    for (int i = 0; i < 51; ++i)
        many.push_back({"libraries/" + std::to_string(i) + ".json", "x"});
    struct Case {
        const char* What;
        std::vector<TZipEntry> Entries; // used when Bytes is empty
        QByteArray Bytes;
        QString Reason;
    };
    const std::vector<Case> cases{
        {"path traversal", {{"libraries/L1.json", "evil"}, {"../x", "x"}}, {}, "points outside"},
        {"deep traversal", {{"libraries/../../../x", "x"}}, {}, "points outside"},
        {"absolute path", {{"/tmp/quillet-abs.json", "x"}}, {}, "absolute path"},
        {"drive path", {{"C:/libraries/x.json", "x"}}, {}, "absolute path"},
        {"symlink member", {{"libraries/L1.json", "/etc/passwd", true}}, {}, "is a link"},
        {"zip bomb",
         {{"libraries/bomb.json", QByteArray(3 * 1024 * 1024, '\0')}},
         {},
         "expands to more than"},
        {"too many members", many, {}, "members"},
        {"not a catalogue", {{"photos/a.jpg", "jpeg"}}, {}, "does not hold a catalogue"},
        {"truncated", {}, goodBytes.left(goodBytes.size() / 2), "not a readable ZIP archive"},
        {"end cut off", {}, goodBytes.left(goodBytes.size() - 10), "not a readable ZIP archive"},
        {"not a zip", {}, "just some text, not an archive\n", "not a readable ZIP archive"},
    };
    for (const Case& c : cases) {
        const QString zip = root + QStringLiteral("case.zip");
        // Cases with bytes are written as raw files; the rest are built as ZIP archives from their
        // entries.
        if (c.Bytes.isEmpty())
            WriteZip(zip, c.Entries);
        else
            WriteTestFile(zip, c.Bytes);
        // The snapshot covers the whole root, including the case archive. Any staging folder,
        // backup folder or extracted file anywhere under it therefore shows up as a difference.
        const auto before = FolderSnapshot(root);
        const QString message = MessageOfImport(zip, limits);
        // Each refusal message has three parts: a prefix naming the archive, the case's reason,
        // and a fixed closing sentence.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot import \"%1\": ").arg(zip)))
            << c.What << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(c.Reason)) << c.What << ": " << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("The current catalogue was left unchanged.")))
            << c.What;
        EXPECT_EQ(FolderSnapshot(root), before) << c.What;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/quillet-abs.json"))) << c.What;
    }
    EXPECT_THROW(ImportCatalogue(root + QStringLiteral("missing.zip"), database, limits),
                 Exception);
}

TEST(CatalogueArchiveNames, ExportProposesTheShortDateWithoutSlashes) {
    const QDate date(2026, 12, 5);
    // The proposal follows the locale's short date: the US English form has its slashes turned
    // into dashes, while the German form keeps its dots and leading zero.
    EXPECT_EQ(ExportFileNameProposal(date, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("12-5-26.zip"));
    EXPECT_EQ(ExportFileNameProposal(date, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("05.12.26.zip"));
}
