/*
 * Checks how the trailer player turns a title into a search request, takes the video id from the
 * results page and points its browser view at the embed address, and checks that a failed search
 * throws.
 */
#include "OnlineTestBase.h"
#include "quillet/onlinewindows/player/FormYouTubePlayer.h"

#include <QWebEngineView>
#include <memory>

using namespace quillet;

namespace {

using TrailerSearch = test::OnlineTest;

TEST_F(TrailerSearch, CaptionRequestAndEmbedAddress) {
    // The first marker is followed directly by a quote: the next one names the video.
    Route("/video/results",
          test::TReply{200, R"(x"url":"/watch?v=""url":"/watch?v=abc123\u0026t=1"y)", "text/html"});
    auto player = std::make_unique<TFormYouTubePlayer>(nullptr);
    player->SearchForTrailer(QStringLiteral("Alien - 1979"));
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Trailer Player - \"Alien - 1979\""));
    ASSERT_EQ(Requests().size(), 1);
    // The query has " Trailer" appended and is form-encoded, so each space becomes +.
    EXPECT_EQ(Requests().first().Target,
              QByteArray("/video/results?search_query=Alien+-+1979+Trailer"));
    EXPECT_EQ(Requests().first().Header("user-agent"), QByteArray("Mozilla/5.0"));
    EXPECT_EQ(player->Edge()->url(),
              QUrl(Base() + QStringLiteral("/video/embed/abc123\\u0026t=1")));
}

TEST_F(TrailerSearch, FailedSearchRaises) {
    Route("/video/results", test::TReply{500, "", "text/html"});
    auto player = std::make_unique<TFormYouTubePlayer>(nullptr);
    // A 500 reply surfaces as an exception from SearchForTrailer itself.
    EXPECT_ANY_THROW(player->SearchForTrailer(QStringLiteral("Alien")));
}

} // namespace
