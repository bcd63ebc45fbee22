/*
 * Tests the command-line online commands (lookup, subtitles, trailer, download) by running them
 * through RunOnlineCommand against the loopback server from OnlineTest. Each run's exit code and
 * its output and error text are captured in a CommandRun. Each test first routes request paths to
 * fixture files or literal replies. It then runs argument lists in text and JSON mode and checks
 * the output shape, the recorded request targets and the exit codes: 0 on success, 1 for a failed
 * service call, 2 for a usage error and -1 for an unknown or missing command name.
 */
#include "OnlineTestBase.h"
#include "quillet/cli/OnlineCommands.h"
#include "quillet/online/Subtitles.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillet::test {
namespace {

// Holds one command's exit code plus everything it wrote to its output and error streams.
struct CommandRun {
    int code = 0;
    QString out;
    QString err;
};

class OnlineCommandsTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The subtitle search keeps the page it last fetched. Without clearing it, a subtitles run
        // here could be answered from an earlier test's page and send no request.
        ClearSubtitlePageCache();
    }

    // Binds two QTextStreams to the run's strings so the command writes straight into them. The
    // flushes are needed because QTextStream buffers; without them the strings could miss the last
    // writes. json selects the command's JSON output.
    CommandRun Run(const QStringList& args, bool json = false) {
        CommandRun run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        run.code = RunOnlineCommand(args, json, out, err);
        out.flush();
        err.flush();
        return run;
    }

    // Records a non-fatal failure showing the raw output when it is not valid JSON. The returned
    // document is then null, so later array() or object() calls give empty values and the test
    // goes on.
    static QJsonDocument Json(const CommandRun& run) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        return document;
    }
};

TEST_F(OnlineCommandsTest, LookupsAsTextAndJson) {
    // Each route maps one exact request path to a fixture. Any other path gets the base fixture's
    // 404 reply.
    RouteFixture("/3/search/movie", QStringLiteral("search_movie.json"));
    RouteFixture("/3/search/tv", QStringLiteral("search_tv.json"));
    RouteFixture("/3/search/person", QStringLiteral("search_person.json"));
    RouteFixture("/3/movie/348", QStringLiteral("movie_348.json"));
    RouteFixture("/3/tv/1399", QStringLiteral("tv_1399.json"));
    RouteFixture("/3/person/10205", QStringLiteral("person_10205.json"));
    RouteFixture("/3/movie/348/credits", QStringLiteral("movie_348_credits.json"));
    RouteFixture("/3/trending/all/day", QStringLiteral("trending_all_day.json"));

    // Text mode prints tab-separated rows that start with id, kind and title. The last request's
    // target shows --year and --page appended after the query.
    CommandRun run = Run({QStringLiteral("lookup"), QStringLiteral("movies"),
                          QStringLiteral("Alien"), QStringLiteral("--year"), QStringLiteral("1979"),
                          QStringLiteral("--page"), QStringLiteral("2")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("348\tmovie\tAlien\t")));
    EXPECT_TRUE(Requests().last().Target.endsWith("&query=Alien&year=1979&page=2"));

    // In JSON mode a missing release date comes out as null rather than an empty string, and
    // numeric fields keep the fixture's values exactly.
    run = Run({QStringLiteral("lookup"), QStringLiteral("movies"), QStringLiteral("Alien")}, true);
    ASSERT_EQ(run.code, 0);
    const QJsonArray movies = Json(run).array();
    ASSERT_EQ(movies.size(), 2);
    EXPECT_EQ(movies[0][QStringLiteral("release")].toString(), QStringLiteral("1979-05-25"));
    EXPECT_TRUE(movies[1][QStringLiteral("release")].isNull());
    EXPECT_EQ(movies[0][QStringLiteral("popularity")].toDouble(), 84.187);
    EXPECT_EQ(movies[0][QStringLiteral("ratings")].toDouble(), 8.15);

    // Each case runs twice. In text mode only non-empty output is checked. In JSON mode an array
    // answer is judged by its first element and an object answer by itself.
    const struct {
        QStringList args;
        const char* jsonKey; // a key the JSON answer must carry
    } cases[] = {
        {{QStringLiteral("lookup"), QStringLiteral("shows"), QStringLiteral("Thrones")}, "title"},
        {{QStringLiteral("lookup"), QStringLiteral("people"), QStringLiteral("Weaver")}, "title"},
        {{QStringLiteral("lookup"), QStringLiteral("movie"), QStringLiteral("348")}, "budget"},
        {{QStringLiteral("lookup"), QStringLiteral("show"), QStringLiteral("1399")}, "seasons"},
        {{QStringLiteral("lookup"), QStringLiteral("person"), QStringLiteral("10205")}, "gender"},
        {{QStringLiteral("lookup"), QStringLiteral("credits"), QStringLiteral("movie"),
          QStringLiteral("348")},
         "role"},
        {{QStringLiteral("lookup"), QStringLiteral("trending")}, "type"},
    };
    for (const auto& c : cases) {
        run = Run(c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_FALSE(run.out.isEmpty());
        run = Run(c.args, true);
        EXPECT_EQ(run.code, 0);
        const QJsonDocument document = Json(run);
        const QJsonObject object =
            document.isArray() ? document.array().first().toObject() : document.object();
        EXPECT_TRUE(object.contains(QLatin1String(c.jsonKey))) << c.args.join(' ').toStdString();
    }
}

TEST_F(OnlineCommandsTest, FailuresAndUsage) {
    // The path /3/movie/1 is not routed, so the server answers 404. The command writes the service
    // failure to stderr with code 1 and writes nothing to stdout.
    CommandRun run = Run({QStringLiteral("lookup"), QStringLiteral("movie"), QStringLiteral("1")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, QStringLiteral("Server request has failed. Service: The Movie Database\n"));
    EXPECT_TRUE(run.out.isEmpty());

    // Each list is malformed: missing arguments, a non-numeric id, credits for a person, a flag
    // without its value, --year on a people search, page 0, and a download with no target file.
    const QStringList wrong[] = {
        {QStringLiteral("lookup")},
        {QStringLiteral("lookup"), QStringLiteral("movies")},
        {QStringLiteral("lookup"), QStringLiteral("movie"), QStringLiteral("abc")},
        {QStringLiteral("lookup"), QStringLiteral("credits"), QStringLiteral("person"),
         QStringLiteral("1")},
        {QStringLiteral("lookup"), QStringLiteral("movies"), QStringLiteral("x"),
         QStringLiteral("--year")},
        {QStringLiteral("lookup"), QStringLiteral("people"), QStringLiteral("x"),
         QStringLiteral("--year"), QStringLiteral("1")},
        {QStringLiteral("lookup"), QStringLiteral("movies"), QStringLiteral("x"),
         QStringLiteral("--page"), QStringLiteral("0")},
        {QStringLiteral("subtitles")},
        {QStringLiteral("trailer")},
        {QStringLiteral("download"), QStringLiteral("https://127.0.0.1:1/x")},
    };
    for (const QStringList& args : wrong) {
        run = Run(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:")));
    }
    // Only the failed movie 1 lookup reached the server, so no malformed command sent a request,
    // not even the download.
    EXPECT_TRUE(Requests().size() == 1);
    // An unknown or empty command name gives -1, which is kept apart from the usage code 2.
    EXPECT_EQ(Run({QStringLiteral("list")}).code, -1);
    EXPECT_EQ(Run({}).code, -1);
    EXPECT_TRUE(OnlineCommandsUsage().contains(QStringLiteral("lookup movies QUERY")));
}

TEST_F(OnlineCommandsTest, SubtitlesTrailerAndDownload) {
    RouteFixture("/subs/en/subtitles/search/", QStringLiteral("subtitles_page.html"));
    RouteFixture("/video/results", QStringLiteral("video_results.html"));
    Route("/files/a.zip", TReply{200, "zip bytes", "application/zip"});

    CommandRun run = Run({QStringLiteral("subtitles"), QStringLiteral("the office")});
    EXPECT_EQ(run.code, 0);
    // The fixture page holds two entries, so text mode prints two newline-ended lines. Their
    // columns are release, user and download count.
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("The.Office.S01E01.720p.WEB\tscully\t1,204\t")));
    run = Run({QStringLiteral("subtitles"), QStringLiteral("the office")}, true);
    EXPECT_EQ(Json(run).array().size(), 2);

    run = Run({QStringLiteral("trailer"), QStringLiteral("Alien - 1979")});
    EXPECT_EQ(run.code, 0);
    // The video id is copied into the embed address exactly as the page has it, escape sequence
    // included.
    EXPECT_EQ(run.out, Base() + QStringLiteral("/video/embed/LjLamj-b0I8\\u0026pp=ygUMYWxpZW4\n"));
    run = Run({QStringLiteral("trailer"), QStringLiteral("Alien")}, true);
    EXPECT_TRUE(Json(run)
                    .object()
                    .value(QStringLiteral("embed"))
                    .toString()
                    .contains(QStringLiteral("/embed/")));

    const QString file = MakeTempFolder() + QStringLiteral("a.zip");
    // The download writes the response body to the given file path unchanged.
    run = Run({QStringLiteral("download"), Base() + QStringLiteral("/files/a.zip"), file});
    EXPECT_EQ(run.code, 0);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "zip bytes");
    // none.zip is not routed and answers 404. JSON mode still writes an object, and toBool(true)
    // makes a missing "saved" key fail the check, so the key must be present and false.
    run = Run({QStringLiteral("download"), Base() + QStringLiteral("/files/none.zip"), file}, true);
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(Json(run).object().value(QStringLiteral("saved")).toBool(true));
    EXPECT_FALSE(run.err.isEmpty());

    // Route replaces the earlier reply for the same path. The subtitle search below uses a new
    // query, "other", so the cached page cannot answer it.
    Route("/video/results", TReply{500, "", "text/html"});
    run = Run({QStringLiteral("trailer"), QStringLiteral("Alien")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("We failed the search for that trailer\n")));
    Route("/subs/en/subtitles/search/", TReply{500, "", "text/html"});
    run = Run({QStringLiteral("subtitles"), QStringLiteral("other")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("The subtitle search has failed: ")));
}

} // namespace
} // namespace quillet::test
