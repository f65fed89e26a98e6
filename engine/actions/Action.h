#pragma once
// Timed changes of a node. An action is owned by the node that runs it
// (Node::runAction) or by the composite that holds it. Time is counted in
// double precision with a small tolerance, so that at the fixed step of
// 1/60 s an action of 0.5 s takes exactly 30 frames. A node's actions take
// their first step in the frame they are started (before the action pass)
// and instant steps (call-backs, remove-self, show/hide) run in the frame in
// which they are reached.

#include <memory>

namespace eng {

class Node;
class Action;
using ActionPtr = std::unique_ptr<Action>;

// Slack when comparing accumulated time with a duration: far below one frame,
// far above the float error of summing frame times.
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // A fresh copy that can run on another node.
    virtual ActionPtr clone() const = 0;

    // Binds the action to `target` and sets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped.
    virtual void stop();
    // Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Marks the action as stopped while it may be in the middle of a step
    // (its node stopped it from a call-back); composites then stop early.
    void cancel() { cancelled_ = true; }
    // True when this action or one holding it was cancelled.
    bool isCancelled() const;

protected:
    Action() = default;
    // Composites call this on their children so cancelling reaches down.
    void adopt(Action& child) { child.owner_ = this; }
    Node* target_ = nullptr;
    int tag_ = -1;

private:
    const Action* owner_ = nullptr;
    bool cancelled_ = false;
};

// An action with a known length; composites drive it through update(t).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Applies the state at progress `t` in [0, 1].
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds run so far (may pass the duration by less than one step).
    double getElapsed() const { return elapsed_; }

    std::unique_ptr<FiniteTimeAction> cloneFinite() const;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
    bool finished_ = false;
};

using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

// Zero-length steps: they happen in the frame in which they are reached.
class InstantAction : public FiniteTimeAction {
protected:
    InstantAction() : FiniteTimeAction(0) {}
};

// Converts a finished clone to the finite kind composites expect.
inline FiniteActionPtr FiniteTimeAction::cloneFinite() const {
    return FiniteActionPtr(static_cast<FiniteTimeAction*>(clone().release()));
}

}  // namespace eng
