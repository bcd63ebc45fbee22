/*
 * A window that deletes itself when closed and shows the embed page of a title's trailer in a web
 * view. The view uses a named profile stored under the data folder. SearchForTrailer runs the
 * blocking search and loads the address it returns. The page's full-screen requests are accepted
 * and turn the window into a frameless window that covers the screen, and leaving restores the
 * bounds saved on entry. The title bar always stays black with white text.
 */
#include "FormYouTubePlayer.h"

#include "common/Paths.h"
#include "quillet/online/Trailer.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "uikit/FXColor.h"
#include "uikit/FXDialogForm.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace quillet {

namespace {
constexpr FXColor Black = 0x000000;
constexpr FXColor White = 0xFFFFFF;
constexpr int ClientWidth = 784;
constexpr int ClientHeight = 461;
constexpr int TitleBarHeightPx = 22;

// A brightness below 100 on GetColorBrightness's scale counts as dark. This decides the direction
// of every shift below.
bool IsDark(FXColor color) {
    return GetColorBrightness(color) < 100;
}
} // namespace

FXTitleBarColors PlayerTitleBarColors(FXColor background, FXColor foreground) {
    // Dark colours shift by +30 and light ones by -30. Hover shifts both colours by half the
    // foreground's shift. For the player's black on white this gives +30 for the background, -30
    // for the foreground and -15 for hover.
    const int backShift = IsDark(background) ? 30 : -30;
    const int foreShift = IsDark(foreground) ? 30 : -30;
    const int hoverShift = foreShift / 2;
    FXTitleBarColors c;
    c.Background = c.ButtonBackground = background;
    c.InactiveBackground = ShiftColor(background, backShift);
    c.ButtonHoverBackground = ShiftColor(background, hoverShift);
    c.ButtonInactiveBackground = c.ButtonPressedBackground = ShiftColor(background, backShift);
    c.Foreground = c.ButtonForeground = foreground;
    c.ButtonHoverForeground = ShiftColor(foreground, hoverShift);
    c.InactiveForeground = c.ButtonInactiveForeground = c.ButtonPressedForeground =
        ShiftColor(foreground, foreShift);
    return c;
}

QString TFormYouTubePlayer::UserDataFolder() {
    return FXAppManagerClass::Instance().GetAppData() + QStringLiteral("webview") + PathDelimiter +
           QStringLiteral("msedge");
}

TFormYouTubePlayer::TFormYouTubePlayer(QWidget* mainWindow)
    : FXForm(nullptr), mainWindow_(mainWindow) {
    // Closing deletes the window, and the destructor then deletes the view.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Trailer Player"));
    SetTitleBarHeight(TitleBarHeightPx);
    SetCaptionButtons(int(FXCaptionButton::Maximize) | int(FXCaptionButton::Close));
    CustomColors().SetLightBackGround(Black);
    CustomColors().SetDarkBackGround(Black);
    CustomColors().SetLightForeGround(White);
    CustomColors().SetDarkForeGround(White);
    CustomColors().SetEnabled(true);
    QFont face = font();
    face.setPixelSize(16);
    setFont(face);
    const QMargins frame = contentsMargins();
    resize(ClientWidth + frame.left() + frame.right(), ClientHeight + frame.top() + frame.bottom());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view goes before the profile so that its page is freed first.
    Edge_ = new QWebEngineView(this);
    const QString folder = UserDataFolder();
    QDir().mkpath(folder);
    // The named profile keeps its persistent storage in the data folder and its cache in a "cache"
    // folder inside it.
    profile_ = new QWebEngineProfile(QStringLiteral("quillet"), this);
    profile_->setPersistentStoragePath(folder);
    profile_->setCachePath(folder + PathDelimiter + QStringLiteral("cache"));
    // The page uses that profile and is a child of the view, so deleting the view also deletes the
    // page.
    auto* page = new QWebEnginePage(profile_, Edge_);
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    page->setBackgroundColor(Qt::black);
    Edge_->setPage(page);
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            &TFormYouTubePlayer::FullScreenRequested);
    layout->addWidget(Edge_);
    SetTitleBarColors(PlayerTitleBarColors(Black, White));
}

TFormYouTubePlayer::~TFormYouTubePlayer() {
    // The page must go before its profile.
    delete Edge_;
}

void TFormYouTubePlayer::SetTitleBarColors(const FXTitleBarColors&) {
    // The player keeps its own black title bar whatever the theme says.
    FXForm::SetTitleBarColors(PlayerTitleBarColors(Black, White));
}

void TFormYouTubePlayer::showEvent(QShowEvent* event) {
    if (!placed_ && mainWindow_) {
        placed_ = true;
        move(CenteredTopLeft(mainWindow_->geometry(), size()));
    }
    FXForm::showEvent(event);
}

void TFormYouTubePlayer::SearchForTrailer(const QString& Title) {
    setWindowTitle(TrailerCaption(Title));
    Edge_->setUrl(QUrl(SearchTrailerAddress(Title)));
}

void TFormYouTubePlayer::FullScreenRequested(QWebEngineFullScreenRequest request) {
    request.accept();
    SetFullscreen(request.toggleOn());
}

void TFormYouTubePlayer::SetFullscreen(bool AFullScreen) {
    // A repeated request for the same state does nothing, so the saved bounds are never
    // overwritten by the full-screen geometry.
    if (AFullScreen == FFullScreen)
        return;
    FFullScreen = AFullScreen;
    const bool wasVisible = isVisible();
    if (AFullScreen) {
        const QRect bounds = geometry();
        PLeft = bounds.x();
        PTop = bounds.y();
        PWidth = bounds.width();
        PHeight = bounds.height();
        SetCustomTitleBar(false);
        setWindowFlag(Qt::FramelessWindowHint, true);
        QScreen* display = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        // The window's own screen is used first, then the primary screen. With neither, the bounds
        // stay as they were.
        setGeometry(display != nullptr ? display->geometry() : bounds);
    } else {
        SetCustomTitleBar(true);
        SetResizable(true);
        setGeometry(PLeft, PTop, PWidth, PHeight);
    }
    // Changing the window flags hides a visible widget in Qt, so the window is shown again if it
    // was visible before.
    if (wasVisible)
        show();
}

} // namespace quillet
