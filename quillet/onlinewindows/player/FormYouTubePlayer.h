#pragma once

#include "uikit/FXForm.h"

#include <QPointer>
#include <QRect>

class QWebEngineFullScreenRequest;
class QWebEngineProfile;
class QWebEngineView;

namespace quillet {

// The trailer player's title-bar colours: shifted towards the opposite brightness of the
// background and the foreground.
FXTitleBarColors PlayerTitleBarColors(FXColor background, FXColor foreground);

// Plays an entry's trailer from the video site in an embedded web view. Opened without
// waiting, with no parent window (its own taskbar button); it frees itself when closed.
class TFormYouTubePlayer : public FXForm {
    Q_OBJECT
public:
    // mainWindow is only where the window first appears, centred on it.
    explicit TFormYouTubePlayer(QWidget* mainWindow);
    ~TFormYouTubePlayer() override;

    // Sets the caption, finds the trailer and opens its embed page. Blocking; raises when the
    // search request fails.
    void SearchForTrailer(const QString& Title);
    // Enters or leaves full screen; leaving restores the bounds the window had before.
    void SetFullscreen(bool AFullScreen);
    bool FullScreen() const { return FFullScreen; }

    QWebEngineView* Edge() const { return Edge_; }
    QWebEngineProfile* Profile() const { return profile_; }
    // The data folder's "webview/msedge".
    static QString UserDataFolder();

    void SetTitleBarColors(const FXTitleBarColors& colors) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FullScreenRequested(QWebEngineFullScreenRequest request);

    QWebEngineView* Edge_;
    QWebEngineProfile* profile_;
    QPointer<QWidget> mainWindow_;
    bool placed_ = false;
    bool FFullScreen = false;
    int PTop = 0;
    int PLeft = 0;
    int PWidth = 0;
    int PHeight = 0;
};

} // namespace quillet
