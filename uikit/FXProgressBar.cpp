/*
 * Draws a thin rounded track that is either filled up to Fraction() or, when indeterminate,
 * crossed by a moving segment placed by clock_. timer_ only triggers repaints. UpdateTimer keeps
 * it running only while the bar is indeterminate and visible, and is called from the setter and
 * from show and hide.
 */
#include "uikit/FXProgressBar.h"

#include <QPainter>
#include <QPainterPath>

namespace quillet {

namespace {

constexpr qint64 kSweepMs = 1600;

} // namespace

FXProgressBar::FXProgressBar(QWidget* parent) : QWidget(parent), FXKitControl(this) {
    // About sixty repaints a second.
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FXProgressBar::SetRange(int minValue, int maxValue) {
    if (minValue > maxValue)
        std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    position_ = qBound(min_, position_, max_);
    update();
}

void FXProgressBar::SetPosition(int value) {
    value = qBound(min_, value, max_);
    if (value == position_)
        return;
    position_ = value;
    update();
}

qreal FXProgressBar::Fraction() const {
    // Example: with range 0..200 and position 50 this gives 0.25; an empty range gives 0.
    return max_ > min_ ? qreal(position_ - min_) / (qreal(max_) - min_) : 0.0;
}

void FXProgressBar::SetIndeterminate(bool value) {
    indeterminate_ = value;
    UpdateTimer();
    update();
}

void FXProgressBar::UpdateTimer() {
    // The sweep only runs while someone can see it.
    if (indeterminate_ && isVisible()) {
        if (!timer_.isActive()) {
            // The clock restarts only when the timer starts, so each run of the sweep begins at
            // the left.
            clock_.start();
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

void FXProgressBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateTimer();
}

void FXProgressBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    UpdateTimer();
}

void FXProgressBar::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = qMin<qreal>(height(), 4);
    const QRectF track(0, (height() - h) / 2, width(), h);
    QPainterPath clip;
    clip.addRoundedRect(track, h / 2, h / 2);
    p.setClipPath(clip);
    // A 1-pixel line through the middle of the clipped track marks the empty part.
    p.fillRect(QRectF(track.left(), track.center().y() - 0.5, track.width(), 1), c.BorderStrong);
    const QColor bar = isEnabled() ? c.Accent : c.DisabledForeground;
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    if (indeterminate_) {
        const qreal t = clock_.isValid() ? qreal(clock_.elapsed() % kSweepMs) / kSweepMs : 0;
        const qreal seg = track.width() * 0.4;
        // The segment is 40% of the width and moves from fully left of the track to fully right of
        // it. For width 200, x goes from -80 at t 0 to 200 at t 1.
        const qreal x = -seg + t * (track.width() + seg);
        p.drawRoundedRect(QRectF(x, track.top(), seg, h), h / 2, h / 2);
    } else if (position_ > min_) {
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * Fraction(), h), h / 2,
                          h / 2);
    }
}

} // namespace quillet
