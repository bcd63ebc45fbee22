#include "SettingsTestSupport.h"
#include "catalogue/ArchiveTestSupport.h"
#include "quillet/catalogue/CatalogueArchive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillet;
using namespace quillet::test;

namespace {

// Export and import as the settings window runs them: its file dialogs, restart and exit are
// the test's.
class SettingsArchiveTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        window = Window();
    }

    // The data folder, which holds the catalogue and whatever an import leaves beside it.
    QString DataFolder() const {
        return QFileInfo(catalogue.DatabaseFolder() + QStringLiteral("..")).canonicalFilePath() +
               QLatin1Char('/');
    }

    void FillCatalogue() {
        AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
        AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Dune"), 2021, true);
        AddGroup(QStringLiteral("G1"), QStringLiteral("Sci-fi"),
                 {{QStringLiteral("L1"), QStringLiteral("M1")}});
    }

    // Imports through the window, answering the question with answer and every message with OK.
    void Import(const QString& zip, const QString& answer = QStringLiteral("Yes")) {
        importSource = zip;
        FXModalScript script;
        script.Then(Press(answer));
        if (answer == QStringLiteral("Yes"))
            script.Then(PressFirst());
        window->ImportButton()->click();
        EXPECT_EQ(script.Pending(), 0);
        EXPECT_EQ(script.Unanswered(), 0);
    }

    std::unique_ptr<TFormSettings> window;
};

} // namespace

TEST_F(SettingsArchiveTest, ExportWritesTheCatalogueUnderTheChosenName) {
    FillCatalogue();
    // Cancelling the dialog writes nothing.
    window->ExportButton()->click();
    ASSERT_EQ(proposedNames.size(), 1);
    EXPECT_EQ(proposedNames[0], ExportFileNameProposal(QDate::currentDate()));
    EXPECT_TRUE(QDir(outside).entryList({QStringLiteral("*.zip")}).isEmpty());

    exportTarget = outside + QStringLiteral("backup.zip");
    window->ExportButton()->click();
    QStringList names;
    for (const auto& [name, data] : ReadZip(exportTarget))
        names << name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"libraries/L1.json", "libraries/L1/M1.jpeg",
                                  "libraries/L1/M1.json", "related-groups/G1.json"}));
    EXPECT_TRUE(window->LastMessage().isEmpty());
}

TEST_F(SettingsArchiveTest, FailedExportSaysWhyAndLeavesNoArchive) {
    FillCatalogue();
    exportTarget = outside + QStringLiteral("missing-folder/backup.zip");
    FXModalScript script;
    script.Then(PressFirst());
    window->ExportButton()->click();
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(window->LastMessage().startsWith(QStringLiteral("Error\nFailed to export")))
        << window->LastMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(exportTarget));
}

TEST_F(SettingsArchiveTest, ImportRoundTripReplacesTheCatalogueAndRestarts) {
    FillCatalogue();
    const auto exported = FolderSnapshot(catalogue.DatabaseFolder());
    exportTarget = outside + QStringLiteral("a.zip");
    window->ExportButton()->click();

    // The catalogue changes after the export; the import brings the exported one back.
    AddLibrary(QStringLiteral("L2"), QStringLiteral("Shows"));
    catalogue.LibraryFind(QStringLiteral("L1"))->SetName(QStringLiteral("Renamed"));
    catalogue.LibraryFind(QStringLiteral("L1"))->Save();

    // No: nothing changes, nothing restarts.
    const auto changed = FolderSnapshot(DataFolder());
    Import(exportTarget, QStringLiteral("No"));
    EXPECT_EQ(FolderSnapshot(DataFolder()), changed);
    EXPECT_EQ(restarts, 0);

    Import(exportTarget);
    EXPECT_EQ(FolderSnapshot(catalogue.DatabaseFolder()), exported);
    EXPECT_EQ(window->LastMessage(),
              QStringLiteral("Success\nThe application will now restart to load the new "
                             "database."));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(window->ModalResult(), mrOk);
    EXPECT_EQ(Reloaded()->LibraryFind(QStringLiteral("L1"))->Name(), QStringLiteral("Films"));
    // The replaced catalogue is kept beside it until the restarted program has loaded the
    // new one.
    const QStringList backups = ImportBackupFolders(catalogue.DatabaseFolder());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(FinishPendingImport(catalogue.DatabaseFolder()), backups.first());
    EXPECT_TRUE(ImportBackupFolders(catalogue.DatabaseFolder()).isEmpty());
    EXPECT_EQ(TFormSettings::RestartArgument(), QStringLiteral("-override-single-instance"));
}

// When no new copy starts, the user is told to start it; this copy closes all the same, so
// its catalogue in memory never writes into the imported one.
TEST_F(SettingsArchiveTest, FailedRestartIsReportedAndTheProgramStillCloses) {
    FillCatalogue();
    exportTarget = outside + QStringLiteral("a.zip");
    window->ExportButton()->click();
    restartWorks = false;
    importSource = exportTarget;
    FXModalScript script;
    script.Then(Press(QStringLiteral("Yes"))).Then(PressFirst()).Then(PressFirst());
    window->ImportButton()->click();
    EXPECT_EQ(script.Shown(), 3);
    EXPECT_TRUE(window->LastMessage().startsWith(QStringLiteral("Error\n")));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(SettingsArchiveTest, EmptyCatalogueRoundTripsAndNestedMembersMakeTheirFolders) {
    // An empty catalogue exports as an archive without members and imports as empty.
    exportTarget = outside + QStringLiteral("empty.zip");
    window->ExportButton()->click();
    EXPECT_TRUE(ReadZip(exportTarget).empty());
    FillCatalogue();
    Import(exportTarget);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(Reloaded()->IsEmpty());

    // A member below a folder recreates that folder inside the catalogue.
    const QString nested = outside + QStringLiteral("nested.zip");
    WriteZip(nested, {{"libraries/x.json",
                       R"({"name":"X","icon":59633,"creation-date":45000,"media-props":[]})"}});
    Import(nested);
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(QFileInfo(catalogue.LibrariesFolder() + QStringLiteral("x.json")).isFile());
    EXPECT_TRUE(QFileInfo(catalogue.LibrariesFolder() + QStringLiteral("x")).isDir());
}

// The archive checks themselves are covered with the archive code; here every kind of hostile
// or broken archive must reach the user as a message, with the data folder untouched and no
// restart.
TEST_F(SettingsArchiveTest, HostileArchivesLeaveTheCatalogueUnchangedAndSayWhy) {
    FillCatalogue();
    const QString good = outside + QStringLiteral("good.zip");
    ExportCatalogue(catalogue.DatabaseFolder(), good);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();

    struct Case {
        const char* What;
        std::vector<TZipEntry> Entries; // used when Bytes is empty
        QByteArray Bytes;
        QString Reason;
        bool Forged = false; // the first member claims to hold 16 bytes
    };
    const std::vector<Case> cases{
        {"path traversal",
         {{"libraries/L1.json", "evil"}, {"../x.json", "x"}},
         {},
         "points outside"},
        {"absolute path", {{"/tmp/quillet-settings-abs.json", "x"}}, {}, "absolute path"},
        {"link member", {{"libraries/L9.json", "/etc/passwd", true}}, {}, "is a link"},
        {"zip bomb",
         {{"libraries/bomb.json", QByteArray(8 * 1024 * 1024, '\0')}},
         {},
         "more data than",
         true},
        {"truncated", {}, goodBytes.left(goodBytes.size() / 2), "not a readable ZIP archive"},
    };
    for (const Case& c : cases) {
        const QString zip = outside + QStringLiteral("case.zip");
        if (c.Bytes.isEmpty())
            WriteZip(zip, c.Entries);
        else
            WriteTestFile(zip, c.Bytes);
        if (c.Forged)
            ForgeFirstMemberSize(zip, 16);
        const auto before = FolderSnapshot(DataFolder());

        importSource = zip;
        FXModalScript script;
        script.Then(Press(QStringLiteral("Yes"))).Then(PressFirst());
        window->ImportButton()->click();

        EXPECT_EQ(script.Shown(), 2) << c.What;
        const QString message = window->LastMessage();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error\nFailed to parse new database. ")))
            << c.What << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(c.Reason)) << c.What << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("left unchanged"))) << c.What;
        EXPECT_EQ(FolderSnapshot(DataFolder()), before) << c.What;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/quillet-settings-abs.json")));
        EXPECT_EQ(restarts, 0) << c.What;
        EXPECT_EQ(closes, 0) << c.What;
    }
}
