/*
 * Implements the kit's window. It takes its background and foreground from its own colour sets
 * when they are enabled, and otherwise from the theme manager's system colours. It writes them
 * into the palette and the title bar, and passes theme updates down to child components that are
 * not windows. With the custom title bar on, the window is frameless: contents margins leave room
 * for the bar and a resize band, a left press on the band starts a system resize, and a press
 * elsewhere (or on an area given to DragWindowBy) moves the window. ShowModal runs a nested event
 * loop that a non-spontaneous hide or the destructor ends.
 */
#include "uikit/FXForm.h"

#include "uikit/FXModalScript.h"
#include "uikit/FXTitleBarPanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

namespace quillet {

namespace {

// Width of the band along the edges of a frameless window that resizes it.
constexpr int kResizeBand = 4;

// The dim layer over a window while a dialog stands over it.
class FXSmokeLayer : public QWidget {
public:
    // Covers the parent's area as it is now; the form's resizeEvent keeps it in step afterwards,
    // and raise puts it above the children that already exist.
    explicit FXSmokeLayer(QWidget* parent) : QWidget(parent) {
        setGeometry(parent->rect());
        raise();
        show();
    }

protected:
    // Translucent black whose alpha is 120 of 255 under the dark theme and 90 under the light one.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, ThemeManager().DarkTheme() ? 120 : 90));
    }
};

// A child that is a component gets UpdateTheme(true) and handles its own subtree; a plain widget
// is walked into instead. Child windows are skipped, so a dialog parented to the form is not
// re-themed from here.
void UpdateChildComponents(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (auto* component = dynamic_cast<IFXComponent*>(widget))
            component->UpdateTheme(true);
        else
            UpdateChildComponents(widget);
    }
}

} // namespace

// Under the offscreen platform the raise is skipped entirely.
void RaiseWindow(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
}

// The constructor themes only the form itself; child controls built later take the theme in the
// first showEvent.
FXCustomForm::FXCustomForm(QWidget* parent) : QWidget(parent, Qt::Window), customColors_(this) {
    setMouseTracking(true);
    setFont(ThemeManager().FormQFont());
    SetCustomTitleBar(true);
    UpdateTheme(false);
}

// Detaches the colour sets from this form, then ends a running modal loop so ShowModal can return
// once it regains control; it then sees its guard cleared and returns mrNone.
FXCustomForm::~FXCustomForm() {
    customColors_.SetOwner(nullptr);
    if (modalLoop_)
        modalLoop_->quit();
}

void FXCustomForm::SetBackgroundColor(FXBackgroundColor value) {
    if (backgroundColor_ == value)
        return;
    backgroundColor_ = value;
    UpdateTheme(false);
}

// Repaints are suspended for the whole update unless the window is locked or updates were already
// off; only a suspension made here is undone at the end.
void FXCustomForm::UpdateTheme(bool UpdateChildren) {
    const bool suspend = !updateLocked_ && updatesEnabled();
    if (suspend)
        setUpdatesEnabled(false);

    FXThemeManager& tm = ThemeManager();
    const bool dark = tm.DarkTheme();
    const bool content = backgroundColor_ == FXBackgroundColor::Content;
    FXColor back = 0;
    FXColor fore = 0;
    if (customColors_.Enabled()) {
        const FXCompleteColorSets& c = customColors_;
        if (content)
            back = dark ? c.DarkBackGroundInterior() : c.LightBackGroundInterior();
        else
            back = dark ? c.DarkBackGround() : c.LightBackGround();
        fore = dark ? c.DarkForeGround() : c.LightForeGround();
    } else {
        const FXCompleteColorSet& s = tm.SystemColor();
        back = content ? s.BackGroundInterior() : s.BackGround();
        fore = s.ForeGround();
    }

    // The first call always counts as a background change. Later calls count only when the colour
    // differs. For example, a light-to-dark switch gives AppTheme, while an accent-only change
    // with the same background gives Redraw.
    const bool backgroundChanged = !themeApplied_ || back != background_;
    background_ = back;
    foreground_ = fore;
    themeApplied_ = true;

    // The tool tip palette is application-wide and always follows the system colours, even when
    // this form uses custom colours.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, ToQColor(tm.SystemColor().BackGroundInterior()));
    tips.setColor(QPalette::ToolTipText, ToQColor(tm.SystemColor().ForeGround()));
    QToolTip::setPalette(tips);

    // Starts from the application palette, so roles not set here keep the application's values.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, ToQColor(back));
    pal.setColor(QPalette::WindowText, ToQColor(fore));
    pal.setColor(QPalette::Text, ToQColor(fore));
    pal.setColor(QPalette::ButtonText, ToQColor(fore));
    setPalette(pal);
    update();
    if (titleBar_)
        tm.ApplyTitleBarColors(this, back, fore);

    if (UpdateChildren)
        UpdateChildComponents(this);

    const FXThemeType change = backgroundChanged ? FXThemeType::AppTheme : FXThemeType::Redraw;
    if (OnThemeChange)
        OnThemeChange(this, change, dark, tm.AccentColor());
    Q_EMIT ThemeChanged(change, dark, tm.AccentColor());

    if (suspend)
        setUpdatesEnabled(true);
}

// While locked, UpdateTheme leaves updatesEnabled alone, so unlocking here is what turns painting
// back on; the update() repaints what was missed.
void FXCustomForm::SetWindowUpdateLocked(bool locked) {
    if (updateLocked_ == locked)
        return;
    updateLocked_ = locked;
    setUpdatesEnabled(!locked);
    if (!locked)
        update();
}

// The constructor calls this with true while titleBar_ is still null, so the frameless bar is
// created there.
void FXCustomForm::SetCustomTitleBar(bool enabled) {
    if (enabled == HasCustomTitleBar())
        return;
    // Changing the frame hides a window; show it again where it was.
    const bool wasVisible = isVisible();
    const QRect frame = geometry();
    if (enabled) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        titleBar_ = new FXTitleBarPanel(this);
        titleBar_->SetButtons(captionButtons_);
        titleBar_->SetColors(titleBarColors_);
        titleBar_->show();
        // Before the first theme update, background_ and foreground_ are only zero placeholders,
        // so the colours are left for UpdateTheme to apply.
        if (themeApplied_)
            ThemeManager().ApplyTitleBarColors(this, background_, foreground_);
    } else {
        delete titleBar_;
        titleBar_ = nullptr;
        setWindowFlag(Qt::FramelessWindowHint, false);
    }
    ApplyMargins();
    if (wasVisible) {
        setGeometry(frame);
        show();
    }
}

// The form itself is excluded because its own mouse handlers already start drags.
void FXCustomForm::DragWindowBy(QWidget* area) {
    if (area && area != this)
        area->installEventFilter(this);
}

// A left press on any watched area is consumed and starts a drag. Moves and releases are consumed
// only while a manual drag runs, so after a successful system move they pass through unchanged.
bool FXCustomForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            BeginWindowDrag(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            ContinueWindowDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            EndWindowDrag();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FXCustomForm::SetTitleBarHeight(int height) {
    titleBarHeight_ = height;
    ApplyMargins();
}

void FXCustomForm::SetCaptionButtons(FXCaptionButtons buttons) {
    captionButtons_ = buttons;
    if (titleBar_)
        titleBar_->SetButtons(buttons);
}

void FXCustomForm::SetTitleBarColors(const FXTitleBarColors& colors) {
    titleBarColors_ = colors;
    if (titleBar_)
        titleBar_->SetColors(colors);
}

void FXCustomForm::SetResizable(bool value) {
    resizable_ = value;
    ApplyMargins();
}

// Example with a title bar height of 35: a framed, resizable window gets margins of 4 on the sides
// and bottom and 36 on top, with the bar at (1,1) and a width 2 less than the window. A
// non-resizable window keeps only the 1-pixel frame. A maximized or full-screen one gets no side
// margins and a bar at (0,0) across its full width.
void FXCustomForm::ApplyMargins() {
    if (!titleBar_) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    const bool framed = !isMaximized() && !isFullScreen();
    const int edge = framed ? (resizable_ ? kResizeBand : 1) : 0;
    setContentsMargins(edge, titleBarHeight_ + (framed ? 1 : 0), edge, edge);
    const int inset = framed ? 1 : 0;
    titleBar_->setGeometry(inset, inset, width() - 2 * inset, titleBarHeight_);
}

// Each side is a 4-pixel band, and a corner sets two edges. For example, in an 800-wide window, x
// = 797 gives RightEdge and x = 2 gives LeftEdge. With the system frame, no resize flag, or a
// maximized or full-screen window, the result is empty.
Qt::Edges FXCustomForm::EdgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    if (!titleBar_ || !resizable_ || isMaximized() || isFullScreen())
        return edges;
    if (pos.x() < kResizeBand)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kResizeBand)
        edges |= Qt::RightEdge;
    if (pos.y() < kResizeBand)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kResizeBand)
        edges |= Qt::BottomEdge;
    return edges;
}

// A nested call while the loop runs returns the current result without starting a second loop. The
// guard detects the form being deleted during the loop.
int FXCustomForm::ShowModal() {
    if (modal_)
        return modalResult_;
    QPointer<FXCustomForm> guard(this);
    modal_ = true;
    modalResult_ = mrNone;
    const Qt::WindowModality savedModality = windowModality();
    // Qt applies a modality change only when the window is next shown, so a visible window is
    // hidden first.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    // Leave the window hidden and non-modal again however the loop ends, errors included.
    struct Restore {
        QPointer<FXCustomForm> form;
        Qt::WindowModality modality;
        ~Restore() {
            if (!form)
                return;
            form->modal_ = false;
            form->modalLoop_ = nullptr;
            if (form->isVisible())
                form->hide();
            form->setWindowModality(modality);
        }
    } restore{guard, savedModality};
    show();
    RaiseWindow(this);
    activateWindow();
    // While a modal script is active it drives the form in place of the event loop.
    if (FXModalScript* script = FXModalScript::Active()) {
        script->Run(*this);
    } else if (isVisible()) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
    }
    return guard ? modalResult_ : int(mrNone);
}

// mrNone leaves the window open. Outside ShowModal the result is only stored. Inside it, close()
// hides the window, and hideEvent then ends the loop.
void FXCustomForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modal_)
        close();
}

void FXCustomForm::SetSmokeEffect(bool enabled) {
    if (enabled == SmokeEffect())
        return;
    if (enabled) {
        smoke_ = new FXSmokeLayer(this);
    } else {
        delete smoke_;
        smoke_ = nullptr;
    }
}

// If the window system cannot start a move, the form moves itself. For example, a pointer at
// (500,300) over a frame at (400,250) gives an offset of (100,50); the pointer later at (520,310)
// places the frame at (420,260).
void FXCustomForm::BeginWindowDrag(const QPoint& globalPos) {
    if (isMaximized() || isFullScreen())
        return;
    // The window manager moves the window where it can (and snaps it to edges); otherwise we do.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = globalPos - frameGeometry().topLeft();
}

void FXCustomForm::ContinueWindowDrag(const QPoint& globalPos) {
    if (dragging_)
        move(globalPos - dragOffset_);
}

void FXCustomForm::EndWindowDrag() {
    dragging_ = false;
}

// Margins are recomputed on every show because the size and window state can change while hidden.
void FXCustomForm::showEvent(QShowEvent* event) {
    ApplyMargins();
    // The controls a window builds after the base constructor take the theme here, once.
    if (!shownOnce_) {
        shownOnce_ = true;
        UpdateTheme(true);
    }
    QWidget::showEvent(event);
}

void FXCustomForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimizing, and leave the modal loop
    // running; only hides made by the program end it.
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

// The title bar's width and the smoke layer both follow the new size.
void FXCustomForm::resizeEvent(QResizeEvent* event) {
    ApplyMargins();
    if (smoke_)
        smoke_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void FXCustomForm::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ThemeChange:
        // The system's colours changed (the accent among them); such notices come in bursts
        // for every window, so the manager updates at most once a second.
        ThemeManager().MeasuredUpdateSettings();
        UpdateTheme(true);
        break;
    // A state change alters margins, then falls through to repaint the title bar and all its
    // descendants for the new state, activation, title or icon.
    case QEvent::WindowStateChange:
        ApplyMargins();
        [[fallthrough]];
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        if (titleBar_) {
            titleBar_->update();
            for (QWidget* b : titleBar_->findChildren<QWidget*>())
                b->update();
        }
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// Only presses that no child consumed reach here. On the resize band, a left press starts a system
// resize (nothing happens where there is no native window); anywhere else, it starts a drag.
void FXCustomForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (edges) {
        if (QWindow* handle = windowHandle())
            handle->startSystemResize(edges);
        return;
    }
    BeginWindowDrag(event->globalPosition().toPoint());
}

// Mouse tracking is on, so this runs without a button held and keeps the cursor matched to the
// band under the pointer, with diagonal cursors at the corners.
void FXCustomForm::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        ContinueWindowDrag(event->globalPosition().toPoint());
        return;
    }
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if ((edges & Qt::LeftEdge && edges & Qt::TopEdge) ||
        (edges & Qt::RightEdge && edges & Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if ((edges & Qt::RightEdge && edges & Qt::TopEdge) ||
             (edges & Qt::LeftEdge && edges & Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

// Any button's release ends a manual drag.
void FXCustomForm::mouseReleaseEvent(QMouseEvent* event) {
    EndWindowDrag();
    QWidget::mouseReleaseEvent(event);
}

void FXCustomForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(background_));
    // The frame is drawn only while the window is framed, matching the 1-pixel inset in
    // ApplyMargins. A background with brightness of 100 or more gets a frame 40 darker; a darker
    // one gets a frame 40 lighter.
    if (titleBar_ && !isMaximized() && !isFullScreen()) {
        // A hairline frame, as the system draws around its own windows.
        const int shift = GetColorBrightness(background_) >= 100 ? -40 : 40;
        p.setPen(ToQColor(ShiftColor(background_, shift)));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace quillet
