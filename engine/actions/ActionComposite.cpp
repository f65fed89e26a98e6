/*
 * Builds longer actions out of owned children. Sequence, Spawn and Repeat turn both step() and
 * update() into a time on their own clock and hand it to runTo(), which sends each child its
 * progress; this lets them nest inside one another. RepeatForever has no length and instead steps
 * its child directly. startWithTarget() must come first, since it resets the run state. After a
 * child's update each class checks for cancellation, because a call-back may have stopped the
 * whole action.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

namespace eng {
namespace {
// Sums in double and narrows once at the end, so rounding does not build up over a long list.
float totalDuration(const std::vector<FiniteActionPtr>& list) {
    double sum = 0;
    for (const auto& a : list) sum += a->getDuration();
    return static_cast<float>(sum);
}
float longestDuration(const std::vector<FiniteActionPtr>& list) {
    float longest = 0;
    for (const auto& a : list) longest = std::max(longest, a->getDuration());
    return longest;
}
std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& list) {
    std::vector<FiniteActionPtr> out;
    out.reserve(list.size());
    for (const auto& a : list) out.push_back(a->cloneFinite());
    return out;
}
// With null entries gone, the loops over the children can dereference them unchecked.
std::vector<FiniteActionPtr> dropNull(std::vector<FiniteActionPtr> list) {
    std::erase_if(list, [](const FiniteActionPtr& a) { return !a; });
    return list;
}
}  // namespace

// --- Sequence ----------------------------------------------------------------

Sequence::Sequence(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(0), actions_(dropNull(std::move(actions))) {
    // The base class was given length 0 because the real one is known only once the list has been
    // filtered.
    duration_ = totalDuration(actions_);
    double at = 0;
    for (auto& a : actions_) {
        adopt(*a);
        // Each child's start is the sum of the lengths before it: lengths 0.5, 0.25 and 1 give
        // starts 0, 0.5 and 0.75.
        starts_.push_back(at);
        at += a->getDuration();
    }
}

ActionPtr Sequence::clone() const { return createWithList(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be started and not yet stopped: earlier ones were stopped in
    // runTo() and later ones never began. Moving current_ to the end then makes a second stop() do
    // nothing.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    current_ = actions_.size();
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + kActionTimeEpsilon >= duration_) finished_ = true;
    // At the end the time is pushed slightly past the duration, so that rounding the total to
    // float cannot leave the last child just short of its end.
    runTo(finished_ ? duration_ + kActionTimeEpsilon : elapsed_);
}

void Sequence::update(float t) { runTo(t >= 1.0f ? duration_ + kActionTimeEpsilon : t * static_cast<double>(duration_)); }

void Sequence::runTo(double time) {
    while (current_ < actions_.size()) {
        FiniteTimeAction& a = *actions_[current_];
        if (!currentStarted_) {
            // Children start only when reached, so each one sees the node as its predecessors left
            // it.
            a.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double end = start + a.getDuration();
        // With two children of 0.5 s and a time of 0.6, the first gets update(1) and is stopped,
        // then the loop goes on and the second gets (0.6 - 0.5) / 0.5 = 0.2. A zero-length child
        // takes this branch as soon as it is reached, so the division below never sees a zero
        // length.
        if (time + kActionTimeEpsilon >= end) {
            a.update(1.0f);
            // Leaves before the child is stopped or the index moves, so that stop() remains the
            // one place that ends a cancelled run.
            if (isCancelled()) return;
            a.stop();
            ++current_;
            currentStarted_ = false;
        } else {
            a.update(static_cast<float>((time - start) / a.getDuration()));
            return;
        }
    }
}

// --- Spawn -------------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(0), actions_(dropNull(std::move(actions))) {
    duration_ = longestDuration(actions_);
    for (auto& a : actions_) adopt(*a);
}

ActionPtr Spawn::clone() const { return createWithList(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Gives the flags their size as well as their value; stop() and runTo() index them, so they
    // need this call first.
    done_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Children that ended early were already stopped in runTo() and must not be stopped twice.
        if (!done_[i]) actions_[i]->stop();
        done_[i] = true;
    }
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + kActionTimeEpsilon >= duration_) finished_ = true;
    runTo(finished_ ? duration_ + kActionTimeEpsilon : elapsed_);
}

void Spawn::update(float t) { runTo(t >= 1.0f ? duration_ + kActionTimeEpsilon : t * static_cast<double>(duration_)); }

void Spawn::runTo(double time) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i]) continue;
        FiniteTimeAction& a = *actions_[i];
        const double d = a.getDuration();
        // All children count from the same zero: at 0.5 s a child of 0.2 s gets its final update
        // and is stopped, while one of 1 s gets progress 0.5.
        if (time + kActionTimeEpsilon >= d) {
            a.update(1.0f);
            if (isCancelled()) return;
            a.stop();
            done_[i] = true;
        } else {
            a.update(static_cast<float>(time / d));
            // Checked after unfinished children too, so that the siblings after a cancelling child
            // no longer touch the node.
            if (isCancelled()) return;
        }
    }
}

// --- Repeat ------------------------------------------------------------------

Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : FiniteTimeAction(0), inner_(std::move(action)), times_(times) {
    // Without a child the count becomes 0, and the count_ < times_ tests then keep the null
    // pointer from being used.
    if (!inner_) times_ = 0;
    if (inner_) {
        adopt(*inner_);
        duration_ = static_cast<float>(static_cast<double>(inner_->getDuration()) * times_);
    }
}

ActionPtr Repeat::clone() const { return create(inner_ ? inner_->cloneFinite() : nullptr, times_); }

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // The child is running only while rounds remain; after the last round runTo() has already
    // stopped it.
    if (count_ < times_) inner_->stop();
    count_ = times_;
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + kActionTimeEpsilon >= duration_) finished_ = true;
    runTo(finished_ ? duration_ + kActionTimeEpsilon : elapsed_);
}

void Repeat::update(float t) { runTo(t >= 1.0f ? duration_ + kActionTimeEpsilon : t * static_cast<double>(duration_)); }

void Repeat::runTo(double time) {
    const double d = inner_ ? inner_->getDuration() : 0;
    while (count_ < times_) {
        // Derived from the round number, not summed, so no error builds up. With a child of 0.5 s
        // and a time of 1.2, rounds 0 and 1 are closed and round 2 starts at 1.0 with progress
        // 0.4.
        const double start = d * count_;
        if (time + kActionTimeEpsilon >= start + d) {
            inner_->update(1.0f);
            if (isCancelled()) return;
            inner_->stop();
            ++count_;
            // Restarted only if another round follows, so the child is not left running after the
            // last one.
            if (count_ < times_) inner_->startWithTarget(target_);
        } else {
            inner_->update(static_cast<float>((time - start) / d));
            return;
        }
    }
}

// --- RepeatForever -----------------------------------------------------------

RepeatForever::RepeatForever(FiniteActionPtr action) : inner_(std::move(action)) {
    if (inner_) adopt(*inner_);
}

ActionPtr RepeatForever::clone() const { return create(inner_ ? inner_->cloneFinite() : nullptr); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    // A round that ends inside this frame hands its left-over time to the
    // next round; an instant round runs once per frame.
    for (int guard = 0; inner_->isDone() && guard < 64; ++guard) {
        // Must be read before the restart below, which sets the elapsed time back to 0. A round of
        // 0.5 s that reached 0.51 passes 0.01 s on.
        double over = inner_->getElapsed() - inner_->getDuration();
        if (isCancelled()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round without length would be done again at once, so it ends the loop here and next
        // runs in the following frame.
        if (inner_->getDuration() <= 0 || over <= kActionTimeEpsilon) break;
        inner_->step(static_cast<float>(over));
    }
}

}  // namespace eng
