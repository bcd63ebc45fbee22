#pragma once

#include <QList>
#include <deque>
#include <functional>

namespace quillet {

class FXCustomForm;

// Answers modal kit windows without a person: while a script exists, every modal window that
// opens runs the next step of the script (with the window shown and laid out) instead of a
// modal loop. A step answers by clicking, typing or closing; a window the step leaves open is
// closed without an answer (0) and counted in Unanswered. Scripts nest: the newest one is in
// force until it is destroyed.
class FXModalScript {
public:
    using Step = std::function<void(FXCustomForm& window)>;

    FXModalScript();
    ~FXModalScript();
    FXModalScript(const FXModalScript&) = delete;
    FXModalScript& operator=(const FXModalScript&) = delete;

    // Queues the step for the next modal window.
    FXModalScript& Then(Step step);

    int Shown() const { return shown_; }
    int Unanswered() const { return unanswered_; }
    // Steps not used yet.
    int Pending() const { return int(steps_.size()); }

    static FXModalScript* Active();

    // Called by a modal window once it is shown.
    void Run(FXCustomForm& window);

private:
    std::deque<Step> steps_;
    int shown_ = 0;
    int unanswered_ = 0;
    FXModalScript* previous_ = nullptr;
};

} // namespace quillet
