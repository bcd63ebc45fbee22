/*
 * Runs the command-line entry point in-process to check two things: exporting the catalogue to a
 * ZIP and importing it back restores the exported database folder and moves the replaced one into
 * a backup folder, and bad input leaves the data folder untouched. Run adds the data folder option
 * in front of the given words, captures stdout and stderr as strings, and returns them with the
 * exit code. Each test starts with init-defaults, because adding an entry needs a library id,
 * which is read from the JSON libraries listing.
 */
#include "catalogue/ArchiveTestSupport.h"
#include "quillet/cli/CliApp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct ArchiveCliResult {
    int code = -1;
    QString out;
    QString err;
};

class ArchiveCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::MakeTempFolder(QStringLiteral("archive-cli"));
        data = root + QStringLiteral("data/");
    }

    // The --data-dir words are put in front so every run reads and writes only this test's
    // temporary folder. Both streams are flushed before returning because QTextStream buffers, and
    // the strings would otherwise miss the tail of the output.
    ArchiveCliResult Run(QStringList words) const {
        words.prepend(data);
        words.prepend(QStringLiteral("--data-dir"));
        ArchiveCliResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = RunCli(words, out, err);
        out.flush();
        err.flush();
        return result;
    }

    // A failed add is recorded with its stderr but the test carries on. The trimmed stdout is the
    // new entry's id, which later show commands and ZIP names use.
    QString Added(const QStringList& words) const {
        const ArchiveCliResult added = Run(words);
        EXPECT_EQ(added.code, 0) << added.err.toStdString();
        return added.out.trimmed();
    }

    QString root;
    QString data;
};

} // namespace

TEST_F(ArchiveCliTest, ExportThenImportBringsBackTheExportedCatalogue) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString libraries = Run({QStringLiteral("libraries"), QStringLiteral("--json")}).out;
    // The first library in the JSON listing is taken, whichever it is; only its id matters below.
    const QString library = QJsonDocument::fromJson(libraries.toUtf8())
                                .array()
                                .first()[QStringLiteral("id")]
                                .toString();
    const QString cover = root + QStringLiteral("cover.png");
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(cover));
    const QString kept = Added({"add", library, "--name", "Kept", "--cover", cover});
    const QString database = data + QStringLiteral("database/");
    // The snapshot is taken after Kept is added and before export, so it is exactly what import
    // must restore.
    const auto exported = test::FolderSnapshot(database);

    const QString zip = root + QStringLiteral("catalogue.zip");
    const ArchiveCliResult exportRun = Run({QStringLiteral("export"), zip});
    ASSERT_EQ(exportRun.code, 0) << exportRun.err.toStdString();
    EXPECT_EQ(exportRun.out, QStringLiteral("Exported the catalogue to \"%1\".\n").arg(zip));
    // The cover sits one folder deeper than the records.
    bool nested = false;
    // For example, library L and entry E must appear as "libraries/L/E.jpeg" among the archive's
    // entry names.
    for (const auto& [name, bytes] : test::ReadZip(zip))
        nested = nested || name == QStringLiteral("libraries/%1/%2.jpeg").arg(library, kept);
    EXPECT_TRUE(nested);

    // Dropped exists only after the export, so after import it must be gone from the database and
    // present only in the backup.
    const QString dropped = Added({"add", library, "--name", "Dropped"});
    const auto later = test::FolderSnapshot(database);

    const ArchiveCliResult importRun =
        Run({QStringLiteral("import"), zip, QStringLiteral("--json")});
    ASSERT_EQ(importRun.code, 0) << importRun.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(importRun.out.toUtf8()).object();
    EXPECT_EQ(answer[QStringLiteral("archive")].toString(), zip);
    const QString backup = answer[QStringLiteral("backup")].toString();
    // The backup path comes from the JSON answer; only its prefix is fixed, the rest is chosen by
    // the import.
    EXPECT_TRUE(backup.startsWith(data + QStringLiteral("database-backup-")));
    EXPECT_EQ(test::FolderSnapshot(database), exported);
    EXPECT_EQ(test::FolderSnapshot(backup), later);
    // The exit code of show serves as an existence check for an entry.
    EXPECT_EQ(Run({QStringLiteral("show"), library, kept}).code, 0);
    EXPECT_NE(Run({QStringLiteral("show"), library, dropped}).code, 0);

    // Readable text says where the replaced catalogue went.
    const ArchiveCliResult again = Run({QStringLiteral("import"), zip});
    ASSERT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("Imported the catalogue from \"%1\".\n"
                                                    "The previous catalogue was kept in \"%2")
                                         .arg(zip, data + QStringLiteral("database-backup-"))))
        << again.out.toStdString();
}

// Exit code 1 marks a command that was well formed but failed while running; 2 marks bad usage, as
// the last checks show.
TEST_F(ArchiveCliTest, FailuresChangeNothingAndSayWhy) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString notZip = root + QStringLiteral("notes.zip");
    // The file has a .zip name but text content, so only the content can make the import fail.
    test::WriteTestFile(notZip, "not an archive");
    const auto before = test::FolderSnapshot(data);

    const ArchiveCliResult broken = Run({QStringLiteral("import"), notZip});
    EXPECT_EQ(broken.code, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("not a readable ZIP archive")))
        << broken.err.toStdString();
    EXPECT_TRUE(broken.err.contains(QStringLiteral("left unchanged")));

    // The parent folder "missing" is never created, so the export has nowhere to write.
    const QString nowhere = root + QStringLiteral("missing/out.zip");
    const ArchiveCliResult unwritable = Run({QStringLiteral("export"), nowhere});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // Comparing the whole data folder shows that neither the failed import nor the failed export
    // left a partial file or backup.
    EXPECT_EQ(test::FolderSnapshot(data), before);

    EXPECT_EQ(Run({QStringLiteral("export")}).code, 2);
    EXPECT_EQ(Run({QStringLiteral("import"), notZip, notZip}).code, 2);
    EXPECT_TRUE(Run({QStringLiteral("help")}).out.contains(QStringLiteral("import ARCHIVE.zip")));
}
