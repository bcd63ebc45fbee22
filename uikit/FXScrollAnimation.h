#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace quillet {

// Smooth scrolling of one bar: 100 steps 10 ms apart with reverse-exponential easing. The
// timer runs on the user-interface thread, so each step lands there between other events; a
// step that comes late jumps to where the clock says it should be rather than catching up.
class FXScrollAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int Steps = 100;
    static constexpr int StepInterval = 10;

    explicit FXScrollAnimation(QObject* parent = nullptr);

    // Restarts from `from` towards `to`; does nothing but stop when they are equal.
    void Start(int from, int to);
    void Stop();
    bool Running() const { return timer_.isActive(); }
    int Target() const { return to_; }

    // Eased progress 0..1 of step k of Steps.
    static double Ease(int step);

Q_SIGNALS:
    void Step(int value);

private:
    void Tick();

    QTimer timer_;
    QElapsedTimer clock_;
    int from_ = 0;
    int to_ = 0;
    int lastStep_ = 0;
};

} // namespace quillet
