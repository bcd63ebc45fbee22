#include "FXWindowPlacement.h"

#include <cmath>

namespace quillet {
namespace {

// Edges as the placement calls see them: right and bottom lie just outside the rectangle.
int RightOf(const QRect& r) {
    return r.x() + r.width();
}
int BottomOf(const QRect& r) {
    return r.y() + r.height();
}

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

FXWindowPlacementData PlacementToSave(const QRect& bounds, FXWindowShowState state,
                                      const std::optional<QRect>& normalPosition, double scale) {
    FXWindowPlacementData data;
    data.State = state;
    data.Bounds = bounds;
    data.Scale = scale;
    if (normalPosition) {
        const QRect& n = *normalPosition;
        const bool movedHorizontally = n.x() != bounds.x() && RightOf(n) != RightOf(bounds);
        const bool movedVertically = n.y() != bounds.y() && BottomOf(n) != BottomOf(bounds);
        if (state != FXWindowShowState::Normal || movedHorizontally || movedVertically) {
            data.Bounds = n;
            data.RestoreData = true;
        }
    }
    return data;
}

QRect ScaleStoredRect(const FXWindowPlacementData& stored, double currentScale) {
    // A damaged scale would turn the window into nothing or infinity.
    const double storedScale = std::isfinite(stored.Scale) && stored.Scale > 0 ? stored.Scale : 1.0;
    const double factor = currentScale / storedScale;
    const QRect& r = stored.Bounds;
    return QRect(RoundHalfEven(r.x() * factor), RoundHalfEven(r.y() * factor),
                 RoundHalfEven(r.width() * factor), RoundHalfEven(r.height() * factor));
}

QRect KeepOnWorkArea(QRect rect, const QRect& workArea) {
    if (rect.x() < workArea.x())
        rect.moveLeft(workArea.x());
    if (RightOf(rect) > RightOf(workArea))
        rect.moveLeft(RightOf(workArea) - rect.width());
    // A window larger than the work area keeps its left and top edges (and so its title bar)
    // on the screen.
    if (rect.x() < workArea.x())
        rect.moveLeft(workArea.x());
    if (rect.y() < workArea.y())
        rect.moveTop(workArea.y());
    if (BottomOf(rect) > BottomOf(workArea))
        rect.moveTop(BottomOf(workArea) - rect.height());
    if (rect.y() < workArea.y())
        rect.moveTop(workArea.y());
    return rect;
}

} // namespace quillet
