/*
 * Positions a frameless pop-up so it stays inside the work area of the screen under a given point,
 * then shows it either modelessly or through ShowModal. A modeless pop-up is activated so that
 * losing activation can dismiss it. Light dismiss closes the window when it is deactivated or Esc
 * is pressed, and with WA_DeleteOnClose set that close also frees it.
 */
#include "uikit/FXPopupForm.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace quillet {

FXPopupForm::FXPopupForm(QWidget* parent) : FXForm(parent) {
    SetCustomTitleBar(false);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, true);
    SetResizable(false);
}

void FXPopupForm::SetFreeOnClose(bool value) {
    freeOnClose_ = value;
    setAttribute(Qt::WA_DeleteOnClose, value);
}

QPoint FXPopupForm::PlaceInsideWorkArea(const QPoint& topLeft, const QSize& size,
                                        const QRect& workArea) {
    int x = topLeft.x();
    int y = topLeft.y();
    const int rightEnd = workArea.left() + workArea.width();
    const int bottomEnd = workArea.top() + workArea.height();
    // Example: with work area 0,0 1920x1040, corner 1800,1000 and size 200x100, x becomes 1720 and
    // y 940. A window wider than the area is pinned to the area's left edge instead.
    if (x + size.width() > rightEnd)
        x = rightEnd - size.width();
    if (y + size.height() > bottomEnd)
        y = bottomEnd - size.height();
    return {std::max(x, workArea.left()), std::max(y, workArea.top())};
}

void FXPopupForm::PlaceAt(const QPoint& position) {
    QScreen* screen = QGuiApplication::screenAt(position);
    // A point on no screen falls back to the primary screen; with no screen at all, the position
    // is used as given.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize size = frameGeometry().size();
    move(screen ? PlaceInsideWorkArea(position, size, screen->availableGeometry()) : position);
}

void FXPopupForm::ShowAtControl(QWidget* control, int horizontalOffset, int verticalOffset) {
    ShowAt(control->mapToGlobal(QPoint(horizontalOffset, verticalOffset)));
}

void FXPopupForm::ShowAtCursor() {
    ShowAt(QCursor::pos());
}

void FXPopupForm::ShowAt(const QPoint& position) {
    PlaceAt(position);
    show();
    RaiseWindow(this);
    // Activation matters because changeEvent only dismisses on a change away from the active
    // state.
    activateWindow();
}

int FXPopupForm::ShowModalAtControl(QWidget* control, int horizontalOffset, int verticalOffset) {
    return ShowModalAt(control->mapToGlobal(QPoint(horizontalOffset, verticalOffset)));
}

int FXPopupForm::ShowModalAtCursor() {
    return ShowModalAt(QCursor::pos());
}

int FXPopupForm::ShowModalAt(const QPoint& position) {
    PlaceAt(position);
    return ShowModal();
}

void FXPopupForm::changeEvent(QEvent* event) {
    FXForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && lightDismiss_ && isVisible() &&
        !isActiveWindow())
        close();
}

void FXPopupForm::keyPressEvent(QKeyEvent* event) {
    if (lightDismiss_ && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    FXForm::keyPressEvent(event);
}

} // namespace quillet
