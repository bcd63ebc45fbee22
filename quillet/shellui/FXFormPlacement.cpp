/*
 * Translates between saved window placements and live Qt widgets. CurrentWindowPlacement reads
 * state, normal rectangle and scale for saving. ApplyWindowPlacement scales a stored rectangle,
 * keeps it on the work area and reapplies maximising. Both ask the process-wide DisplayMetrics,
 * which ResetDisplayMetrics sets back to the real screen's answers.
 */
#include "FXFormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillet {
namespace {

FXDisplayMetrics RealDisplay() {
    FXDisplayMetrics m;
    // A logical dpi of 144 gives 1.5, and 96 gives 1.0.
    m.ScaleFactor = [](const QWidget& window) { return window.logicalDpiX() / 96.0; };
    m.WorkArea = [](const QWidget& window) {
        QScreen* screen = window.screen();
        // A window not yet on a screen uses the primary one. With no screen at all, the empty
        // QRect is invalid and the work-area clamp is skipped.
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry() : QRect();
    };
    return m;
}

FXWindowShowState ShowStateOf(const QWidget& window) {
    // Checked before maximised, so a minimised window that was maximised is saved as Minimized.
    if (window.isMinimized())
        return FXWindowShowState::Minimized;
    if (window.isMaximized())
        return FXWindowShowState::Maximized;
    return FXWindowShowState::Normal;
}

} // namespace

FXDisplayMetrics& DisplayMetrics() {
    static FXDisplayMetrics metrics = RealDisplay();
    return metrics;
}

void ResetDisplayMetrics() {
    DisplayMetrics() = RealDisplay();
}

FXWindowPlacementData CurrentWindowPlacement(const QWidget& window) {
    const FXWindowShowState state = ShowStateOf(window);
    std::optional<QRect> normal;
    if (state == FXWindowShowState::Normal) {
        normal = window.geometry();
    } else if (window.normalGeometry().isValid()) {
        normal = window.normalGeometry();
    }
    return PlacementToSave(window.geometry(), state, normal, DisplayMetrics().ScaleFactor(window));
}

void ApplyWindowPlacement(QWidget& window, const FXWindowPlacementData& stored) {
    const double scale = DisplayMetrics().ScaleFactor(window);
    QRect rect = ScaleStoredRect(stored, scale);
    const QRect workArea = DisplayMetrics().WorkArea(window);
    if (workArea.isValid())
        rect = KeepOnWorkArea(rect, workArea);

    // The rectangle is the normal one in every state, so a maximised window restores to it.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    window.setGeometry(rect);
    // Minimized is never reapplied, so such a window opens in the normal state.
    if (stored.State == FXWindowShowState::Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace quillet
