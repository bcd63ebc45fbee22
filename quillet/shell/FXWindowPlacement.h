#pragma once

#include <QRect>
#include <optional>

namespace quillet {

// A window's state as stored in "windows.ini".
enum class FXWindowShowState { Normal = 0, Minimized = 1, Maximized = 2 };

// One window's stored placement: the values of its "windows.ini" section.
struct FXWindowPlacementData {
    FXWindowShowState State = FXWindowShowState::Normal;
    QRect Bounds;
    // The window's scale factor when it was saved.
    double Scale = 1.0;
    // Bounds is the normal-position rectangle of a maximized, minimized or snapped window.
    bool RestoreData = false;

    friend bool operator==(const FXWindowPlacementData&, const FXWindowPlacementData&) = default;
};

// What to store for a window with these bounds and state. normalPosition is the system's
// normal-position rectangle when it can be read; a window that is not in the normal state, or
// whose normal position differs from its bounds both left and right or both top and bottom
// (snapped or maximized), stores that rectangle with RestoreData set.
FXWindowPlacementData PlacementToSave(const QRect& bounds, FXWindowShowState state,
                                      const std::optional<QRect>& normalPosition, double scale);

// The stored rectangle scaled from the stored scale factor to the current one, rounded.
QRect ScaleStoredRect(const FXWindowPlacementData& stored, double currentScale);

// Moves rect (never resizes it) onto workArea: right when it starts left of it, then left when
// it ends beyond its right edge; the same vertically. One larger than the work area is aligned
// with its left and top edges.
QRect KeepOnWorkArea(QRect rect, const QRect& workArea);

} // namespace quillet
