/*
 * Binds actions to their node, looks up cancellation through the chain of owners, and turns summed
 * frame times into the progress that update() receives.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() {}

bool Action::isCancelled() const {
    for (const Action* a = this; a; a = a->owner_)
        if (a->cancelled_) return true;
    return false;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    finished_ = false;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    float t = 1.0f;
    // A zero length skips the division and finishes on the first step; otherwise 0.25 s into 0.5 s
    // gives 0.5.
    if (duration_ > 0 && elapsed_ + kActionTimeEpsilon < duration_) {
        t = static_cast<float>(elapsed_ / duration_);
    } else {
        finished_ = true;
    }
    update(t);
}

bool FiniteTimeAction::isDone() const { return finished_; }

}  // namespace eng
