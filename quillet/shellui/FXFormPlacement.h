#pragma once

#include "quillet/shell/FXWindowPlacement.h"

#include <QRect>
#include <functional>

class QWidget;

namespace quillet {

// What the placement code asks of the display a window is on. Process-wide so that tests can
// stand in for a screen of another density or size.
struct FXDisplayMetrics {
    // The window's pixel-density scale factor: its logical dpi over 96.
    std::function<double(const QWidget& window)> ScaleFactor;
    // The work area of the screen the window is on.
    std::function<QRect(const QWidget& window)> WorkArea;
};
FXDisplayMetrics& DisplayMetrics();
// Puts back the real display's answers.
void ResetDisplayMetrics();

// What "windows.ini" gets for the window as it stands now.
FXWindowPlacementData CurrentWindowPlacement(const QWidget& window);

// Restores a stored placement: scaled from the stored factor to the window's own, kept on the
// work area by moving it, and maximised again with its stored rectangle as the normal one.
void ApplyWindowPlacement(QWidget& window, const FXWindowPlacementData& stored);

} // namespace quillet
