/*
 * Checks the trailer player window: the caption colours it derives from a background and
 * foreground pair, its size, placement and browser storage folder when it opens, and its
 * full-screen round trip. Windows are built directly, with or without an owner widget, and their
 * state is read back through the player's accessors. The data-folder environment is registered at
 * static initialisation, so gtest sets it up before any test runs; the player's storage folder is
 * expected under the application data folder.
 */
#include "DataFolderEnvironment.h"
#include "quillet/onlinewindows/player/FormYouTubePlayer.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "uikit/FXColor.h"
#include "uikit/FXTitleBarPanel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <ostream>

using namespace quillet;

namespace quillet {
// Prints a rectangle as position then size, for example (137, 91, 801 x 477), in the signature
// gtest's PrintTo customisation uses.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
} // namespace quillet

namespace {

// Registering during static initialisation puts the environment in place before any test starts.
// gtest takes ownership of the object, and the variable is kept only for that side effect.
[[maybe_unused]] ::testing::Environment* const dataFolder =
    ::testing::AddGlobalTestEnvironment(new test::DataFolderEnvironment);

// Builds a neutral colour with all three channels set to v, so Grey(30) is RGB 30, 30, 30.
constexpr FXColor Grey(int v) {
    return FXColorFromRGB(v, v, v);
}

// Each case feeds one background and foreground pair through PlayerTitleBarColors and compares all
// twelve resulting colours.
TEST(PlayerTitleBar, ColoursShiftAwayFromEachSidesBrightness) {
    struct Case {
        FXColor background;
        FXColor foreground;
        FXTitleBarColors expected;
    };
    // Black background: the inactive and pressed backgrounds move up 30 to Grey(30) while hover
    // stays at 0. The white text moves down 15 for hover (240) and down 30 for the inactive and
    // pressed states (225).
    FXTitleBarColors dark;
    dark.Background = dark.ButtonBackground = dark.ButtonHoverBackground = Grey(0);
    dark.InactiveBackground = dark.ButtonInactiveBackground = dark.ButtonPressedBackground =
        Grey(30);
    dark.Foreground = dark.ButtonForeground = Grey(255);
    dark.ButtonHoverForeground = Grey(240);
    dark.InactiveForeground = dark.ButtonInactiveForeground = dark.ButtonPressedForeground =
        Grey(225);
    // White background mirrors this: the inactive and pressed backgrounds drop to 225, hover stays
    // at 255, and the black text rises to 15 and 30.
    FXTitleBarColors light;
    light.Background = light.ButtonBackground = light.ButtonHoverBackground = Grey(255);
    light.InactiveBackground = light.ButtonInactiveBackground = light.ButtonPressedBackground =
        Grey(225);
    light.Foreground = light.ButtonForeground = Grey(0);
    light.ButtonHoverForeground = Grey(15);
    light.InactiveForeground = light.ButtonInactiveForeground = light.ButtonPressedForeground =
        Grey(30);
    // Mean 99.67 is still dark; 100 is not.
    FXTitleBarColors edge;
    // Counted as dark, this background gains 30 per channel for inactive and pressed (129, 130,
    // 130) and loses 15 for hover (84, 85, 85). The foreground at 100 counts as light, so it drops
    // to 85 and 70.
    edge.Background = edge.ButtonBackground = FXColorFromRGB(99, 100, 100);
    edge.InactiveBackground = edge.ButtonInactiveBackground = edge.ButtonPressedBackground =
        FXColorFromRGB(129, 130, 130);
    edge.ButtonHoverBackground = FXColorFromRGB(84, 85, 85);
    edge.Foreground = edge.ButtonForeground = Grey(100);
    edge.ButtonHoverForeground = Grey(85);
    edge.InactiveForeground = edge.ButtonInactiveForeground = edge.ButtonPressedForeground =
        Grey(70);
    const Case cases[] = {{Grey(0), Grey(255), dark},
                          {Grey(255), Grey(0), light},
                          {FXColorFromRGB(99, 100, 100), Grey(100), edge}};
    for (const Case& c : cases) {
        const FXTitleBarColors got = PlayerTitleBarColors(c.background, c.foreground);
        // Labels any failure with the background under test.
        SCOPED_TRACE(c.background);
        EXPECT_EQ(got.Background, c.expected.Background);
        EXPECT_EQ(got.InactiveBackground, c.expected.InactiveBackground);
        EXPECT_EQ(got.ButtonBackground, c.expected.ButtonBackground);
        EXPECT_EQ(got.ButtonHoverBackground, c.expected.ButtonHoverBackground);
        EXPECT_EQ(got.ButtonInactiveBackground, c.expected.ButtonInactiveBackground);
        EXPECT_EQ(got.ButtonPressedBackground, c.expected.ButtonPressedBackground);
        EXPECT_EQ(got.Foreground, c.expected.Foreground);
        EXPECT_EQ(got.ButtonForeground, c.expected.ButtonForeground);
        EXPECT_EQ(got.ButtonHoverForeground, c.expected.ButtonHoverForeground);
        EXPECT_EQ(got.InactiveForeground, c.expected.InactiveForeground);
        EXPECT_EQ(got.ButtonInactiveForeground, c.expected.ButtonInactiveForeground);
        EXPECT_EQ(got.ButtonPressedForeground, c.expected.ButtonPressedForeground);
    }
}

TEST(PlayerWindow, OpensWithItsCaptionColoursAndBrowserFolder) {
    // The owner widget serves only as a placement reference: the player comes out parentless, yet
    // it opens centred on the owner.
    QWidget main;
    main.setGeometry(200, 100, 1000, 700);
    QPointer<TFormYouTubePlayer> player = new TFormYouTubePlayer(&main);
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Trailer Player"));
    EXPECT_EQ(player->parentWidget(), nullptr);
    // A 22-pixel caption and a 784 x 461 client area are the expected opening size.
    EXPECT_EQ(player->TitleBarHeight(), 22);
    EXPECT_EQ(player->contentsRect().size(), QSize(784, 461));
    // The opening caption colours equal the dark case above, the set derived from a black
    // background with white text.
    EXPECT_EQ(player->TitleBarColors().InactiveBackground, Grey(30));
    EXPECT_EQ(player->TitleBarColors().ButtonPressedForeground, Grey(225));
    const QString folder =
        FXAppManagerClass::Instance().GetAppData() + QStringLiteral("webview/msedge");
    EXPECT_EQ(TFormYouTubePlayer::UserDataFolder(), folder);
    // Paths are compared in canonical form so that two spellings of one folder match.
    // canonicalFilePath is empty for a path that does not exist, which is why the folder's
    // existence is checked on its own below.
    EXPECT_EQ(QFileInfo(player->Profile()->persistentStoragePath()).canonicalFilePath(),
              QFileInfo(folder).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    player->show();
    // QRect::center counts the inclusive right and bottom edges, so the owner at (200, 100, 1000,
    // 700) has its centre at (699, 449).
    EXPECT_EQ(player->geometry().center(), main.geometry().center());
    // A theme update keeps the player's own title bar.
    player->SetTitleBarColors(FXTitleBarColors{});
    EXPECT_EQ(player->TitleBarColors().InactiveBackground, Grey(30));

    // Closing frees it.
    player->close();
    // qWaitFor keeps processing events for up to 5 s, so a deletion posted to the event loop still
    // counts. The QPointer turns null once the object is destroyed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, 5000));
}

TEST(PlayerWindow, FullScreenComesBackToTheExactBoundsAndBorder) {
    // No parent owns this window, so the test deletes it at the end.
    QPointer<TFormYouTubePlayer> player = new TFormYouTubePlayer(nullptr);
    player->show();
    const QRect bounds(137, 91, 801, 477);
    player->setGeometry(bounds);
    // Lets the window system apply the move and resize before the geometry is read back. The
    // assert stops the test if the platform placed the window elsewhere, because every later
    // restore check depends on these exact bounds.
    QCoreApplication::processEvents();
    ASSERT_EQ(player->geometry(), bounds);

    // Full screen swaps the custom caption for a frameless window that covers its screen and stays
    // visible.
    player->SetFullscreen(true);
    EXPECT_TRUE(player->FullScreen());
    EXPECT_FALSE(player->HasCustomTitleBar());
    EXPECT_TRUE(player->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->geometry(), player->screen()->geometry());

    // The same state again changes nothing, not even the bounds kept for later.
    player->SetFullscreen(true);
    EXPECT_EQ(player->geometry(), player->screen()->geometry());

    // Leaving full screen brings back the caption and resizing, and exactly the bounds saved on
    // entry. A second false call changes nothing either.
    player->SetFullscreen(false);
    EXPECT_FALSE(player->FullScreen());
    EXPECT_TRUE(player->HasCustomTitleBar());
    EXPECT_TRUE(player->Resizable());
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->geometry(), bounds);
    player->SetFullscreen(false);
    EXPECT_EQ(player->geometry(), bounds);

    // And a second round trip from a moved window keeps the new bounds.
    const QRect moved(20, 30, 700, 400);
    // The bounds are captured again on each entry, so a window moved to (20, 30) returns there
    // rather than to the first bounds.
    player->setGeometry(moved);
    player->SetFullscreen(true);
    player->SetFullscreen(false);
    EXPECT_EQ(player->geometry(), moved);
    // Deletes through the QPointer's raw pointer, since no parent owns the window.
    delete player.data();
}

} // namespace
