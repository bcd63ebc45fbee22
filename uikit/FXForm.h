#pragma once

#include "uikit/FXColorSets.h"
#include "uikit/FXThemeManager.h"
#include "uikit/FXThemeTypes.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace quillet {

class FXTitleBarPanel;

// The standard answers of modal windows.
enum FXModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// Caption buttons of the custom title bar.
enum class FXCaptionButton { Minimize = 1, Maximize = 2, Close = 4 };
using FXCaptionButtons = int;
inline constexpr FXCaptionButtons FXAllCaptionButtons = 7;

// A window of the kit: draws itself from the theme manager's colours (or its own
// CustomColors), has the kit's title bar with caption buttons, can be dragged by its
// background, can run modally and can be dimmed while a dialog stands over it. The form owns
// its contents margins (room for the title bar and the resize band); give layouts their own.
class FXCustomForm : public QWidget, public IFXComponent, public IFXTitleBarHost {
    Q_OBJECT
public:
    using ThemeChangeHandler = std::function<void(FXCustomForm* sender, FXThemeType change,
                                                  bool darkTheme, FXColor accent)>;

    explicit FXCustomForm(QWidget* parent = nullptr);
    ~FXCustomForm() override;

    void UpdateTheme(bool UpdateChildren) override;

    // Called after every theme update of this window.
    ThemeChangeHandler OnThemeChange;

    // The window's own colours, used instead of the system's while Enabled.
    FXCompleteColorSets& CustomColors() { return customColors_; }
    FXBackgroundColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(FXBackgroundColor value);
    // The colours in force after the last theme update.
    FXColor CurrentBackground() const { return background_; }
    FXColor CurrentForeground() const { return foreground_; }

    // Freezes painting while many child controls are rebuilt.
    bool WindowUpdateLocked() const { return updateLocked_; }
    void SetWindowUpdateLocked(bool locked);

    // The kit's title bar (on by default). Turning it off gives the system's frame; a visible
    // window stays visible.
    bool HasCustomTitleBar() const override { return titleBar_ != nullptr; }
    void SetCustomTitleBar(bool enabled);
    FXTitleBarPanel* TitleBar() const { return titleBar_; }
    int TitleBarHeight() const { return titleBarHeight_; }
    void SetTitleBarHeight(int height);
    FXCaptionButtons CaptionButtons() const { return captionButtons_; }
    void SetCaptionButtons(FXCaptionButtons buttons);
    void SetTitleBarColors(const FXTitleBarColors& colors) override;
    const FXTitleBarColors& TitleBarColors() const { return titleBarColors_; }

    // Whether the user may resize the window by its edges.
    bool Resizable() const { return resizable_; }
    void SetResizable(bool value);

    // Shows the window modally and returns its modal result (0 when closed without one).
    virtual int ShowModal();
    bool InModalLoop() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result closes a modal window.
    void SetModalResult(int result);

    // A translucent dark layer over the window while a dialog stands over it.
    bool SmokeEffect() const { return smoke_ != nullptr; }
    void SetSmokeEffect(bool enabled);

    // Pressing the left button on area (or on a child of it that leaves the press unused, such
    // as a label) drags the window, as the title bar does.
    void DragWindowBy(QWidget* area);

    // Moves the window as the user drags it from the screen point globalPos.
    void BeginWindowDrag(const QPoint& globalPos);
    void ContinueWindowDrag(const QPoint& globalPos);
    void EndWindowDrag();

Q_SIGNALS:
    void ThemeChanged(quillet::FXThemeType change, bool darkTheme, quillet::FXColor accent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyMargins();
    Qt::Edges EdgesAt(const QPoint& pos) const;

    FXCompleteColorSets customColors_;
    FXBackgroundColor backgroundColor_ = FXBackgroundColor::Background;
    FXColor background_ = 0;
    FXColor foreground_ = 0;
    bool themeApplied_ = false;
    bool shownOnce_ = false;
    bool updateLocked_ = false;
    FXTitleBarPanel* titleBar_ = nullptr;
    int titleBarHeight_ = 35;
    FXCaptionButtons captionButtons_ = FXAllCaptionButtons;
    FXTitleBarColors titleBarColors_;
    bool resizable_ = true;
    bool modal_ = false;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    QWidget* smoke_ = nullptr;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Brings a window to the front where the window system can (the offscreen one cannot).
void RaiseWindow(QWidget* window);

// The base of the programs' windows.
class FXForm : public FXCustomForm {
    Q_OBJECT
public:
    using FXCustomForm::FXCustomForm;
};

} // namespace quillet
