/*
 * Runs an integer animation on a 15 ms timer. Start fixes the start value, applies it and starts a
 * clock. Each Tick turns the elapsed time into a share of the duration, eases it through
 * AnimationProgress, and writes the result through widget geometry for the four geometry names or
 * through a Qt property otherwise. The timer stops itself once the component is destroyed.
 */
#include "uikit/FXIntAnimation.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace quillet {

// Every kind maps 0 to 0 and 1 to 1. For example, at t = 0.5 Exponential gives 2^-5 = 0.03125, and
// ReverseExpo gives about 0.969.
double AnimationProgress(FXAnimationKind kind, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (kind) {
    case FXAnimationKind::Linear:
        return t;
    case FXAnimationKind::Square:
        return t * t;
    case FXAnimationKind::ReverseSquare:
        return 1 - (1 - t) * (1 - t);
    case FXAnimationKind::Exponential:
        return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case FXAnimationKind::ReverseExpo:
        return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case FXAnimationKind::Sinus:
        return (1 - std::cos(t * M_PI)) / 2;
    }
    return t;
}

FXIntAnimation::FXIntAnimation(QObject* parent) : QObject(parent) {
    timer_.setInterval(15);
    connect(&timer_, &QTimer::timeout, this, &FXIntAnimation::Tick);
}

int FXIntAnimation::CurrentValue() const {
    if (!component_)
        return 0;
    if (auto* w = qobject_cast<QWidget*>(component_.data())) {
        if (property_ == "Left")
            return w->x();
        if (property_ == "Top")
            return w->y();
        if (property_ == "Width")
            return w->width();
        if (property_ == "Height")
            return w->height();
    }
    return component_->property(property_.constData()).toInt();
}

void FXIntAnimation::Apply(int value) {
    if (!component_)
        return;
    if (auto* w = qobject_cast<QWidget*>(component_.data())) {
        if (property_ == "Left") {
            w->move(value, w->y());
            return;
        }
        if (property_ == "Top") {
            w->move(w->x(), value);
            return;
        }
        if (property_ == "Width") {
            w->resize(value, w->height());
            return;
        }
        if (property_ == "Height") {
            w->resize(w->width(), value);
            return;
        }
    }
    component_->setProperty(property_.constData(), value);
}

int FXIntAnimation::ValueAt(double t) const {
    // For example, from 10 to 110 with Square at t = 0.5: 100 × 0.25 = 25, giving 35. Halves round
    // away from zero.
    return from_ + int(std::lround((endValue_ - from_) * AnimationProgress(kind_, t)));
}

void FXIntAnimation::Start() {
    from_ = startFromCurrent_ ? CurrentValue() : startValue_;
    Q_EMIT OnStart();
    Apply(from_);
    clock_.start();
    // With zero duration, OnStep and OnFinish follow at once and the timer never runs, so Tick
    // never divides by a zero duration.
    if (durationSeconds_ <= 0) {
        Finish();
        return;
    }
    timer_.start();
}

// The property keeps the last value applied.
void FXIntAnimation::Stop() {
    timer_.stop();
}

void FXIntAnimation::Finish() {
    timer_.stop();
    Apply(endValue_);
    Q_EMIT OnStep(endValue_);
    Q_EMIT OnFinish();
}

void FXIntAnimation::Tick() {
    if (!component_) {
        timer_.stop();
        return;
    }
    // Progress comes from elapsed wall time, not a tick count, so late ticks do not slow the
    // animation. Reaching the end snaps exactly to the end value.
    const double t = clock_.elapsed() / (durationSeconds_ * 1000.0);
    if (t >= 1) {
        Finish();
        return;
    }
    const int value = ValueAt(t);
    Apply(value);
    Q_EMIT OnStep(value);
}

} // namespace quillet
