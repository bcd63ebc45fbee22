/*
 * Turns elapsed time into eased scroll positions. Start resets the endpoints and starts both a
 * precise repeating timer and a clock. Each tick works out its step from the clock, eases it and
 * emits the value, and the last step stops the timer.
 */
#include "uikit/FXScrollAnimation.h"

#include <algorithm>
#include <cmath>

namespace quillet {

FXScrollAnimation::FXScrollAnimation(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(StepInterval);
    connect(&timer_, &QTimer::timeout, this, &FXScrollAnimation::Tick);
}

void FXScrollAnimation::Start(int from, int to) {
    Stop();
    if (from == to)
        return;
    from_ = from;
    to_ = to;
    lastStep_ = 0;
    clock_.start();
    timer_.start();
}

void FXScrollAnimation::Stop() {
    timer_.stop();
}

double FXScrollAnimation::Ease(int step) {
    if (step >= Steps)
        return 1.0;
    if (step <= 0)
        return 0.0;
    // Fast start, long soft landing; normalised so that the last step ends exactly on 1.
    const double t = double(step) / Steps;
    return (1.0 - std::pow(2.0, -10.0 * t)) / (1.0 - std::pow(2.0, -10.0));
}

void FXScrollAnimation::Tick() {
    // Example: 57 ms elapsed gives step 5. The floor of 1 keeps a tick that comes before 10 ms
    // from emitting the start value.
    const int step = std::clamp(int(clock_.elapsed() / StepInterval), 1, Steps);
    if (step <= lastStep_)
        return;
    lastStep_ = step;
    if (step >= Steps)
        timer_.stop();
    const int value = from_ + int(std::lround((to_ - from_) * Ease(step)));
    Q_EMIT Step(value);
}

} // namespace quillet
