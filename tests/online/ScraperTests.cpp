/*
 * Tests the subtitle page scraper and the trailer search. SubtitleTest clears the subtitle page
 * cache around each test, and Row builds synthetic result rows so pages of a known size can be
 * served. The tests check the request sent, the fields parsed, how the cache is keyed on the query
 * text, the cap on result count, the markup edge cases of ParseSubtitlePage, and that failed or
 * redirected pages throw Exception. The trailer tests check FindTrailerVideoID and the embed
 * address built by SearchTrailerAddress.
 */
#include "OnlineTestBase.h"
#include "common/Exception.h"
#include "quillet/online/Subtitles.h"
#include "quillet/online/Trailer.h"

#include <QThread>
#include <future>

namespace quillet::test {
namespace {

class SubtitleTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        ClearSubtitlePageCache();
    }
    void TearDown() override {
        // Clearing here too keeps this test's page from answering a later suite's search.
        ClearSubtitlePageCache();
        OnlineTest::TearDown();
    }
};

// Five filler cells come before the sixth cell, which carries the download count n*10. For n=3 the
// row gets data-href /en/subtitles/3, title Release.3, count 30 and, with withLink, the link
// /dl/3.zip.
QByteArray Row(int n, bool withLink) {
    QByteArray row = "<tr class=\"subtitle-entry\" data-href=\"/en/subtitles/" +
                     QByteArray::number(n) + "\"><td><span class=\"release\" title=\"Release." +
                     QByteArray::number(n) +
                     "\">x</span></td><td>b</td><td>c</td><td>d</td><td>e</td><td>" +
                     QByteArray::number(n * 10) + "</td>";
    if (withLink)
        row += "<td><a rel=\"nofollow\" href=\"/dl/" + QByteArray::number(n) + ".zip\">D</a></td>";
    return row + "</tr>\n";
}

TEST_F(SubtitleTest, RequestAndEntries) {
    RouteFixture("/subs/en/subtitles/search/", QStringLiteral("subtitles_page.html"));
    const auto results = SearchSubtitles(QStringLiteral("the office"), 100);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "GET");
    // Spaces in the query become '+', and the language parameter is fixed.
    EXPECT_EQ(requests[0].Target,
              "/subs/en/subtitles/search/?keywords=the+office&language=-alllanguages");
    EXPECT_EQ(requests[0].Header("accept-language"), "en");
    EXPECT_EQ(requests[0].Header("user-agent"), "Mozilla/5.0");

    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].Text, QStringLiteral("The.Office.S01E01.720p.WEB"));
    EXPECT_EQ(results[0].User, QStringLiteral("scully"));
    EXPECT_EQ(results[0].Uploaded, QStringLiteral("2021-03-04 10:11"));
    EXPECT_EQ(results[0].Downloads, QStringLiteral("1,204"));
    EXPECT_EQ(results[0].DownloadURL, Base() + QStringLiteral("/subs/en/subtitles/download/1.zip"));
    // Without a release span the row's own attribute shows through, which becomes the fix-up.
    EXPECT_EQ(results[1].Text, QStringLiteral("Missing Text"));
    EXPECT_EQ(results[1].User, QStringLiteral("mulder"));
    EXPECT_EQ(results[1].Downloads, QStringLiteral("17"));
    EXPECT_EQ(SubtitleSearchAddress(QStringLiteral("a b")),
              Base() +
                  QStringLiteral("/subs/en/subtitles/search/?keywords=a+b&language=-alllanguages"));
}

TEST_F(SubtitleTest, SameQueryIsServedFromTheCache) {
    RouteFixture("/subs/en/subtitles/search/", QStringLiteral("subtitles_page.html"));
    EXPECT_EQ(SearchSubtitles(QStringLiteral("the office"), 100).size(), 2);
    // A smaller maxCount on the same query is cut from the cached page, with no new request.
    EXPECT_EQ(SearchSubtitles(QStringLiteral("the office"), 1).size(), 1);
    EXPECT_EQ(Requests().size(), 1);
    // The cache compares the query exactly, so a change only in capitals still fetches again.
    EXPECT_EQ(SearchSubtitles(QStringLiteral("The Office"), 100).size(), 2);
    EXPECT_EQ(Requests().size(), 2);
    // Only the last query is kept.
    SearchSubtitles(QStringLiteral("the office"), 100);
    EXPECT_EQ(Requests().size(), 3);

    // Searches from two threads never pair one query with the other's page.
    Route("/subs/en/subtitles/search/", TReply{200, Row(1, true) + Row(2, true) + Row(3, true)});
    // Each round clears the cache so both threads fetch. Both are served the same three-row page,
    // so only the counts are checked.
    for (int round = 0; round < 5; ++round) {
        ClearSubtitlePageCache();
        auto a = std::async(std::launch::async,
                            [] { return SearchSubtitles(QStringLiteral("first"), 100).size(); });
        auto b = std::async(std::launch::async,
                            [] { return SearchSubtitles(QStringLiteral("second"), 100).size(); });
        EXPECT_EQ(a.get(), 3);
        EXPECT_EQ(b.get(), 3);
    }
}

TEST_F(SubtitleTest, AtMostMaxCountEntriesWithLinks) {
    QByteArray page = "<table>";
    for (int n = 1; n <= 160; ++n)
        page += Row(n, n % 16 != 0); // every 16th row has no download link
    page += "</table>";
    ASSERT_EQ(page.count("rel=\"nofollow\""), 150);
    Route("/subs/en/subtitles/search/", TReply{200, page, "text/html"});
    const auto results = SearchSubtitles(QStringLiteral("many"), 100);
    ASSERT_EQ(results.size(), 100);
    // Rows without links are skipped and not counted: the 100th result is row 106.
    EXPECT_EQ(results[14].Text, QStringLiteral("Release.15"));
    EXPECT_EQ(results[15].Text, QStringLiteral("Release.17"));
    // Up to row 106, six rows lack links (16, 32, 48, 64, 80, 96), and 106 - 6 = 100. Index 15
    // skips row 16 and lands on row 17.
    EXPECT_EQ(results[99].Text, QStringLiteral("Release.106"));
    EXPECT_EQ(results[99].Downloads, QStringLiteral("1060"));
    // The href /dl/106.zip is placed under the /subs service root, not under the server root.
    EXPECT_EQ(results[99].DownloadURL, Base() + QStringLiteral("/subs/dl/106.zip"));
    EXPECT_EQ(SearchSubtitles(QStringLiteral("many"), 1000).size(), 150);
}

TEST(SubtitlePage, MarkupEdgeCases) {
    // No rows, a row cut off before "</tr>", and a row missing some values.
    EXPECT_TRUE(ParseSubtitlePage(QString(), 100).isEmpty());
    EXPECT_TRUE(ParseSubtitlePage(QStringLiteral("<html>no results</html>"), 100).isEmpty());
    // A row cut off before "</tr>" gives no result even though it has a link.
    EXPECT_TRUE(ParseSubtitlePage(QStringLiteral("<tr class=\"subtitle-entry\"><a rel=\"nofollow\" "
                                                 "href=\"/x\">"),
                                  100)
                    .isEmpty());
    const auto sparse = ParseSubtitlePage(
        QStringLiteral("<tr class=\"subtitle-entry\"><td>1</td><a rel=\"nofollow\" "
                       "href=\"/x.zip\">x</a></tr>"),
        100);
    ASSERT_EQ(sparse.size(), 1);
    // Fewer than six cells: the value is read from the start text's length into the row.
    EXPECT_EQ(sparse[0].Downloads, QStringLiteral("class=\"subtitle-entry\"><td>1"));
    EXPECT_TRUE(sparse[0].DownloadURL.endsWith(QStringLiteral("/x.zip")));
}

TEST_F(SubtitleTest, FailedPageRaisesAndIsNotCached) {
    Route("/subs/en/subtitles/search/",
          TReply{302, "", "text/html", Base().toUtf8() + "/subs/elsewhere"});
    EXPECT_THROW(SearchSubtitles(QStringLiteral("x"), 100), Exception);
    // A second request is sent here, which shows the failed page was not cached.
    Route("/subs/en/subtitles/search/", TReply{500, "<html>error</html>", "text/html"});
    EXPECT_THROW(SearchSubtitles(QStringLiteral("x"), 100), Exception);
    EXPECT_EQ(Requests().size(), 2); // the redirect was not followed
}

using TrailerTest = OnlineTest;

// Cases: an empty first id is passed over, an unterminated string gives no id, a non-watch url is
// skipped, and escape sequences stay literal.
TEST(TrailerMarkers, FirstNonEmptyVideoID) {
    const struct {
        const char* page;
        const char* id;
    } cases[] = {
        {"", ""},
        {"no videos here", ""},
        {R"({"url":"/watch?v=abc123"})", "abc123"},
        {R"({"url":"/watch?v=","x":1},{"url":"/watch?v=second"})", "second"},
        {R"({"url":"/watch?v=a\u0026pp=x"})", R"(a\u0026pp=x)"},
        {R"({"url":"/watch?v=unterminated)", ""},
        {R"({"url":"/shorts/x"},{"url":"/watch?v=late"})", "late"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTrailerVideoID(QString::fromUtf8(c.page)), QString::fromUtf8(c.id)) << c.page;
    EXPECT_EQ(TrailerCaption(QStringLiteral("Alien - 1979")),
              QStringLiteral("Trailer Player - \"Alien - 1979\""));
}

TEST_F(TrailerTest, SearchRequestAndEmbedAddress) {
    RouteFixture("/video/results", QStringLiteral("video_results.html"));
    EXPECT_EQ(SearchTrailerAddress(QStringLiteral("Alien - 1979")),
              Base() + QStringLiteral("/video/embed/LjLamj-b0I8\\u0026pp=ygUMYWxpZW4"));
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "GET");
    // " Trailer" is appended to the query. Spaces become '+' and the hyphen stays.
    EXPECT_EQ(requests[0].Target, "/video/results?search_query=Alien+-+1979+Trailer");
    EXPECT_EQ(requests[0].Header("accept-language"), "en");
    EXPECT_EQ(requests[0].Header("user-agent"), "Mozilla/5.0");

    Route("/video/results", TReply{200, "<html></html>", "text/html"});
    // When no id is found, the address ends at /embed/ and nothing is thrown. A 404 throws.
    EXPECT_EQ(SearchTrailerAddress(QStringLiteral("Nothing")),
              Base() + QStringLiteral("/video/embed/"));
    Route("/video/results", TReply{404, "", "text/html"});
    EXPECT_THROW(SearchTrailerAddress(QStringLiteral("Alien")), Exception);
}

} // namespace
} // namespace quillet::test
