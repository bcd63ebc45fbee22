/*
 * Queues steps to run against windows as Run is called, one step per call, in order. Scripts nest:
 * the newest is Active until it is destroyed. Run then closes or hides any window left open,
 * counting it unanswered.
 */
#include "uikit/FXModalScript.h"

#include "uikit/FXForm.h"

#include <QCoreApplication>
#include <QPointer>

namespace quillet {

namespace {
FXModalScript* g_active = nullptr;
}

FXModalScript::FXModalScript() : previous_(g_active) {
    g_active = this;
}

FXModalScript::~FXModalScript() {
    // Restores the previous script only when this one is active.
    if (g_active == this)
        g_active = previous_;
}

FXModalScript& FXModalScript::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

FXModalScript* FXModalScript::Active() {
    return g_active;
}

void FXModalScript::Run(FXCustomForm& window) {
    ++shown_;
    QPointer<FXCustomForm> guard(&window);
    // Let the window system deliver the show, move and activation events first.
    QCoreApplication::processEvents();
    if (guard && !steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(window);
    }
    if (guard && guard->isVisible()) {
        ++unanswered_;
        guard->close();
        if (guard && guard->isVisible())
            guard->hide();
    }
}

} // namespace quillet
