#pragma once

#include "uikit/FXKitControl.h"

#include <QPointer>
#include <QScrollArea>

class QScrollBar;
class QVariantAnimation;

namespace quillet {

// A scrolling area with the kit's thin scroll bars. The wheel scrolls vertically, or
// horizontally when only that direction can scroll; with ScrollAnimation each wheel step
// glides to its target instead of jumping.
class FXScrollBox : public QScrollArea, public FXKitControl {
    Q_OBJECT
public:
    explicit FXScrollBox(QWidget* parent = nullptr);

    bool ScrollAnimation() const { return animated_; }
    void SetScrollAnimation(bool value);
    // Pixels one wheel notch scrolls.
    int WheelStep() const { return wheelStep_; }
    void SetWheelStep(int pixels) { wheelStep_ = qMax(1, pixels); }
    int AnimationDuration() const { return durationMs_; }
    void SetAnimationDuration(int ms) { durationMs_ = qMax(1, ms); }

    // Scrolls by a number of pixels along the wheel's direction, animated when enabled.
    void ScrollBy(int pixels, Qt::Orientation orientation);
    // Where the last wheel scroll is heading (the current position when none is running).
    int ScrollTarget(Qt::Orientation orientation) const;
    bool Animating() const;

protected:
    void ApplyTheme() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollBar* Bar(Qt::Orientation orientation) const;

    bool animated_ = false;
    int wheelStep_ = 120;
    int durationMs_ = 250;
    int target_ = 0;
    Qt::Orientation targetOrientation_ = Qt::Vertical;
    QPointer<QVariantAnimation> animation_;
};

} // namespace quillet
