/*
 * Tests the command-line program, mostly in-process and once as a separate process. The runs cover
 * seeding default libraries, adding entries with covers, files and properties, listing with sort
 * and search, taking the default sort from settings.ini, resolving relation groups, and the exit
 * codes: 0 for success, 1 for a run-time failure, and 2 for bad usage, with every non-zero code
 * explained on stderr. Every run points at a fresh temporary data folder. RunJson appends --json
 * and checks both the exit code and the parse, and LibraryId finds a library's id by its display
 * name through that listing.
 */
#include "quillet/catalogue/Catalogue.h"
#include "quillet/cli/CliApp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

class CliTest : public ::testing::Test {
protected:
    // The data folder also holds the test's poster image, so everything a test creates is in one
    // place.
    void SetUp() override { data = test::MakeTempFolder(QStringLiteral("cli")); }

    CliResult Run(QStringList words) const {
        words.prepend(data);
        words.prepend(QStringLiteral("--data-dir"));
        CliResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = RunCli(words, out, err);
        out.flush();
        err.flush();
        return result;
    }

    QJsonDocument RunJson(const QStringList& words) const {
        // The list is copied so that --json goes after all the caller's words.
        const CliResult result = Run(QStringList(words) << QStringLiteral("--json"));
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
        return document;
    }

    // Returns an empty string when no library has that name.
    QString LibraryId(const QString& name) const {
        for (const QJsonValue& library : RunJson({QStringLiteral("libraries")}).array())
            if (library[QStringLiteral("name")].toString() == name)
                return library[QStringLiteral("id")].toString();
        return {};
    }

    QString data;
};

} // namespace

TEST_F(CliTest, InitDefaultsThenLibrariesInSidebarOrder) {
    // Before init-defaults the catalogue has no libraries at all.
    EXPECT_EQ(RunJson({QStringLiteral("libraries")}).array().size(), 0);
    const CliResult init = Run({QStringLiteral("init-defaults")});
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    // One output line per created library, seven in all.
    EXPECT_EQ(init.out.count(QLatin1Char('\n')), 7);

    const QJsonArray libraries = RunJson({QStringLiteral("libraries")}).array();
    ASSERT_EQ(libraries.size(), 7);
    QStringList names;
    for (const QJsonValue& library : libraries)
        names.append(library[QStringLiteral("name")].toString());
    EXPECT_EQ(names, QStringList({"Anime", "Audio Books", "Books", "Games", "Movies", "Music",
                                  "TV Shows"}));
    // Index 4 is Movies in the order checked just above.
    const QJsonObject movies = libraries[4].toObject();
    EXPECT_EQ(movies[QStringLiteral("icon")].toInt(), 0xE8B2);
    EXPECT_EQ(movies[QStringLiteral("iconName")].toString(), QStringLiteral("Movie"));
    EXPECT_EQ(movies[QStringLiteral("mediaProperties")].toArray().size(), 3);
    EXPECT_EQ(movies[QStringLiteral("mediaCount")].toInt(), 0);
    // Only a lower bound is checked, so the test does not depend on the exact creation time.
    EXPECT_GT(movies[QStringLiteral("creationDate")].toDouble(), 40000);

    // A second time refuses: the catalogue is no longer empty.
    const CliResult again = Run({QStringLiteral("init-defaults")});
    EXPECT_EQ(again.code, 1);
    EXPECT_FALSE(again.err.isEmpty());
}

TEST_F(CliTest, AddShowListSearchAndSort) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString movies = LibraryId(QStringLiteral("Movies"));
    const QString coverPath = data + QStringLiteral("poster.png");
    QImage poster(600, 900, QImage::Format_RGB32);
    poster.fill(Qt::blue);
    ASSERT_TRUE(poster.save(coverPath));

    const CliResult added =
        Run({"add", movies, "--name", "Spider-Man", "--genre", "Action", "--year", "2002",
             "--rating", "7.5", "--property", "Director=Sam Raimi", "--file", "/films/spider.mkv",
             "--file", "https://example.org/", "--cover", coverPath});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const QString id = added.out.trimmed();
    // 36 characters match the hyphenated 8-4-4-4-12 GUID form checked in the id generator tests.
    EXPECT_EQ(id.size(), 36);
    ASSERT_EQ(Run({"add", movies, "--name", "apple"}).code, 0);
    ASSERT_EQ(Run({"add", movies, "--name", "Zebra", "--year", "1999"}).code, 0);

    const QJsonObject shown = RunJson({"show", movies, id}).object();
    EXPECT_EQ(shown[QStringLiteral("name")].toString(), QStringLiteral("Spider-Man"));
    EXPECT_EQ(shown[QStringLiteral("library")].toString(), movies);
    EXPECT_EQ(shown[QStringLiteral("year")].toInt(), 2002);
    EXPECT_DOUBLE_EQ(shown[QStringLiteral("rating")].toDouble(), 7.5);
    EXPECT_EQ(shown[QStringLiteral("files")].toArray().size(), 2);
    EXPECT_EQ(shown[QStringLiteral("properties")][QStringLiteral("Director")].toString(),
              QStringLiteral("Sam Raimi"));
    EXPECT_TRUE(shown[QStringLiteral("hasCover")].toBool());
    const QImage cover(data + QStringLiteral("database/libraries/") + movies + QLatin1Char('/') +
                       id + QStringLiteral(".jpeg"));
    // The poster was 600 by 900, so the stored JPEG is not a plain copy of the source image.
    EXPECT_EQ(cover.size(), QSize(700, 900));

    auto names = [&](const QStringList& words) {
        QStringList result;
        for (const QJsonValue& entry : RunJson(words).array())
            result.append(entry[QStringLiteral("name")].toString());
        return result;
    };
    // The name sort is case-sensitive: 'S' and 'Z' come before 'a' in character order, so "apple"
    // sorts last.
    EXPECT_EQ(names({"media", movies, "--sort", "Name"}),
              QStringList({"Spider-Man", "Zebra", "apple"}));
    EXPECT_EQ(names({"media", movies, "--sort", "Name", "--descending"}),
              QStringList({"apple", "Zebra", "Spider-Man"}));
    // "spiderman" finds "Spider-Man" even though the case differs and the hyphen is missing.
    EXPECT_EQ(names({"media", movies, "--search", "spiderman"}), QStringList({"Spider-Man"}));
    // Sorting by a property that only one entry has still lists all three entries; each name
    // contains an "a".
    EXPECT_EQ(names({"media", movies, "--sort", "Director", "--search", "a"}).size(), 3);

    const CliResult text = Run({"media", movies, "--sort", "Year"});
    EXPECT_EQ(text.code, 0);
    // Plain text output prints one line per entry, and the Year sort puts "Zebra (1999)" on the
    // first line.
    EXPECT_EQ(text.out.count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(text.out.section(QLatin1Char('\n'), 0, 0).contains(QLatin1String("Zebra (1999)")));
}

// The settings file is written after the entries are added, so the default sort is read when the
// list is asked for, not when an entry is added.
TEST_F(CliTest, DefaultSortSettingOrdersTheList) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString books = LibraryId(QStringLiteral("Books"));
    for (const char* name : {"b", "C", "a"})
        ASSERT_EQ(Run({"add", books, "--name", name}).code, 0);
    QFile settings(data + QStringLiteral("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Filtering]\nDefault sort=Name\n");
    settings.close();
    QStringList names;
    for (const QJsonValue& entry : RunJson({"media", books}).array())
        names.append(entry[QStringLiteral("name")].toString());
    // The same case-sensitive order as the explicit Name sort: "C" before "a" before "b".
    EXPECT_EQ(names, QStringList({"C", "a", "b"}));
}

TEST_F(CliTest, GroupsListReferencesAndMissingEntries) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString games = LibraryId(QStringLiteral("Games"));
    const QString id = Run({"add", games, "--name", "Chess"}).out.trimmed();
    // The group is written straight through the catalogue class, and its file name G1 becomes the
    // id reported by the CLI.
    TItemRelationGroup group(data + QStringLiteral("database/related-groups/G1.json"));
    group.SetName(QStringLiteral("Board"));
    group.MediaAdd(games, id);
    // "GONE" names no entry, so the group holds one dangling reference.
    group.MediaAdd(games, QStringLiteral("GONE"));
    group.Save();

    const QJsonArray groups = RunJson({QStringLiteral("groups")}).array();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0][QStringLiteral("id")].toString(), QStringLiteral("G1"));
    EXPECT_EQ(groups[0][QStringLiteral("media")].toArray().size(), 2);

    const QJsonArray entries = RunJson({"group", "G1"}).array();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][QStringLiteral("name")].toString(), QStringLiteral("Chess"));
    // A dangling reference is listed in place with its id and a missing flag but without a name.
    EXPECT_TRUE(entries[1][QStringLiteral("missing")].toBool());
    EXPECT_EQ(entries[1][QStringLiteral("id")].toString(), QStringLiteral("GONE"));
    EXPECT_FALSE(entries[1].toObject().contains(QStringLiteral("name")));

    // check reports the dangling id on stdout and exits 1; with no such reference, the cases below
    // expect 0.
    const CliResult check = Run({QStringLiteral("check")});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(check.out.contains(QLatin1String("GONE")));
}

TEST_F(CliTest, ErrorsAndUsage) {
    ASSERT_EQ(Run({QStringLiteral("init-defaults")}).code, 0);
    const QString books = LibraryId(QStringLiteral("Books"));
    struct Case {
        QStringList words;
        int code;
    };
    // Code 2 cases are usage faults: no command, an unknown command, a missing argument, an
    // unknown sort or option, an add without --name, a year or rating that cannot be taken, and a
    // property without "=". Code 1 cases are well-formed commands that name an absent library,
    // group, entry or cover file, or a download that cannot connect.
    const std::vector<Case> cases{
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"media"}, 2},
        {{"media", books, "--sort", "Nonsense"}, 2},
        {{"media", books, "--colour", "red"}, 2},
        {{"add", books}, 2},
        {{"add", books, "--name", "x", "--year", "70000"}, 2},
        {{"add", books, "--name", "x", "--rating", "lots"}, 2},
        {{"add", books, "--name", "x", "--property", "novalue"}, 2},
        {{"libraries", "extra"}, 2},
        {{"media", "NO-SUCH-LIBRARY"}, 1},
        {{"group", "NO-SUCH-GROUP"}, 1},
        {{"show", books, "NO-SUCH-ENTRY"}, 1},
        {{"add", books, "--name", "x", "--cover", "/no/such/picture.png"}, 1},
        {{"check"}, 0},
        // Look-ups go through the same entry point; a closed loopback port fails fast.
        {{"lookup"}, 2},
        {{"download", "https://127.0.0.1:1/file.zip", "/tmp/never-written"}, 1},
    };
    for (const Case& c : cases) {
        const CliResult result = Run(c.words);
        EXPECT_EQ(result.code, c.code) << c.words.join(QLatin1Char(' ')).toStdString();
        // Any non-zero exit must leave a message on stderr.
        if (c.code != 0) {
            EXPECT_FALSE(result.err.isEmpty()) << c.words.join(QLatin1Char(' ')).toStdString();
        }
    }
    // The failed adds left nothing behind.
    EXPECT_TRUE(RunJson({"media", books}).array().isEmpty());
    // The library folder stays empty, so a rejected add does not leave a cover image behind.
    EXPECT_TRUE(QDir(data + QStringLiteral("database/libraries/") + books).isEmpty());
}

TEST_F(CliTest, TheProgramPrintsHelpAndReportsThroughItsExitCode) {
    QProcess process;
    // QUILLET_CLI_PATH supplies the path of the built program. Each run gets 30 seconds before the
    // test fails.
    process.start(QStringLiteral(QUILLET_CLI_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains("init-defaults"));

    // The data folder has no libraries, so showing entry B of library A fails at run time with
    // code 1.
    process.start(QStringLiteral(QUILLET_CLI_PATH),
                  {QStringLiteral("--data-dir"), data, QStringLiteral("show"), QStringLiteral("A"),
                   QStringLiteral("B")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_FALSE(process.readAllStandardError().isEmpty());

    // Without --data-dir the program uses Quillet's own folder (here inside the test sandbox).
    process.start(QStringLiteral(QUILLET_CLI_PATH), {QStringLiteral("libraries")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QDir(test::SandboxRoot()).exists());
}
