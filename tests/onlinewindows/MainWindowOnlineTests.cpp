/*
 * Runs the main window's find-subtitles and find-trailer commands against a LoopbackServer. The
 * fixture adds a library holding one movie, opens the window and selects that card. Answer
 * replaces the server handler with one path's reply and 404 for anything else. The found windows
 * have no parent, so OpenWindows searches the top-level widgets, and the tests check contents,
 * titles and which object destroys each window.
 */
#include "LoopbackServer.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "quillet/online/OnlineSettings.h"
#include "quillet/online/Subtitles.h"
#include "quillet/onlinewindows/FormFindSubtitles.h"
#include "quillet/onlinewindows/player/FormYouTubePlayer.h"
#include "uikit/FXEdit.h"
#include "uikit/FXLinearControlList.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

using namespace quillet;

namespace {

// qobject_cast gives null for other widget types, so only windows of type W are kept.
template <typename W> QList<W*> OpenWindows() {
    QList<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(w))
            found.append(window);
    return found;
}

// The main window's subtitle and trailer commands against the loopback services.
class MainWindowOnline : public test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Timeouts, server and cache are set before the window opens, so every request it sends
        // goes to the loopback server with no cached page.
        SetNetworkTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(5000)});
        server_ = std::make_unique<test::LoopbackServer>();
        test::PointServicesAt(*server_);
        ClearSubtitlePageCache();
        AddLibrary(QStringLiteral("L1"), QStringLiteral("Movies"));
        AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Alien"), 1979);
        OpenWindow();
        ClickLibrary(QStringLiteral("L1"));
        SelectCards({QStringLiteral("M1")});
    }
    void TearDown() override {
        // The window is destroyed first, so windows it owns are gone before the server stops.
        form.reset();
        server_.reset();
        SetNetworkTimeouts({});
        ClearSubtitlePageCache();
    }

    void Answer(const QByteArray& path, int status, const QByteArray& body) {
        // This replaces the whole handler, so only the one path answers and every other path gets
        // 404.
        server_->SetHandler([path, status, body](const test::TRecordedRequest& request) {
            return request.Path() == path ? test::TReply{status, body, "text/html"}
                                          : test::TReply{404, "", "text/html"};
        });
    }

    std::unique_ptr<test::LoopbackServer> server_;
};

TEST_F(MainWindowOnline, FindSubtitlesOpensASearchingWindowThatTheMainWindowFrees) {
    Answer("/subs/en/subtitles/search/", 200,
           "<tr class=\"subtitle-entry\"><span class=\"release\" title=\"Alien.1979\"></span>"
           "<a rel=\"nofollow\" href=\"/dl/1.zip\">D</a></tr>");
    form->FindSubtitles();
    const QList<TFormFindSubtitles*> windows = OpenWindows<TFormFindSubtitles>();
    ASSERT_EQ(windows.size(), 1);
    QPointer<TFormFindSubtitles> window = windows.first();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->SearchEdit()->text(), QStringLiteral("Alien"));
    // The search runs asynchronously, so the list is polled for up to 20 seconds until its one
    // entry appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->List()->ItemCount() == 1; }, 20000));
    EXPECT_EQ(window->Subtitles().first().Text, QStringLiteral("Alien.1979"));

    // Closing does not delete the window. It lives on until the main window is destroyed, which
    // frees it.
    window->close();
    EXPECT_FALSE(window.isNull());
    form.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(MainWindowOnline, FindTrailerPlaysTheFoundVideoOrReportsTheFailure) {
    Answer("/video/results", 200, R"("url":"/watch?v=xyz")");
    form->FindTrailer();
    QList<TFormYouTubePlayer*> players = OpenWindows<TFormYouTubePlayer>();
    ASSERT_EQ(players.size(), 1);
    QPointer<TFormYouTubePlayer> player = players.first();
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Trailer Player - \"Alien - 1979\""));
    player->close();
    // The player is deleted some time after closing, so the pointer is polled until it goes null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, 5000));

    Answer("/video/results", 500, "");
    // The script closes the first modal form shown, the failure report, and Shown counts it.
    // Posted and deferred-delete events are then flushed so no player window remains.
    FXModalScript script;
    script.Then([](FXCustomForm& w) { w.close(); });
    form->FindTrailer();
    EXPECT_EQ(script.Shown(), 1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenWindows<TFormYouTubePlayer>().isEmpty());
}

} // namespace
