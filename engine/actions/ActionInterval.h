/*
 * Declares timed changes to a node's position, scale, rotation, opacity and colour, plus a plain
 * wait. The constructor keeps what the caller asked for, startWithTarget captures the node's
 * current state, and update(t) sets the value between the two, with t = 0 at the start and t = 1
 * at the end. The absolute and relative forms share one update: MoveTo and RotateTo work out a
 * delta for their parent, while ScaleBy works out an end scale for ScaleTo. A clone is built from
 * the constructor arguments alone, so it must be started on a node of its own before it has a
 * valid start.
 */
#pragma once
// Actions that change one property of their node over a duration.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

// Moves by `delta`; other moves of the same node in the same frames add up.
class MoveBy : public FiniteTimeAction {
public:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta) { return std::make_unique<MoveBy>(duration, delta); }
    // Copies the request but not start_ or previous_, so a clone of a half-finished move covers
    // the full delta again.
    ActionPtr clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Whole offset reached at t = 1; MoveTo fills it in at each start.
    Vec2 delta_;
    // Position the move counts from; it shifts along when something else moves the node.
    Vec2 start_;
    // Position set by the last update. Any difference from the node's present position is movement
    // from elsewhere, so it must be stored after every setPosition.
    Vec2 previous_;
};

// Moves to `position`.
class MoveTo : public MoveBy {
public:
    // The delta stays zero until startWithTarget, because it depends on where the node is by then.
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    static std::unique_ptr<MoveTo> create(float duration, Vec2 position) { return std::make_unique<MoveTo>(duration, position); }
    // Needed although MoveBy has a clone: the inherited one would return a MoveBy with a delta
    // fixed by an earlier start, not a move to end_.
    ActionPtr clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// Scales to the given factors.
class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    // One factor serves both axes.
    static std::unique_ptr<ScaleTo> create(float duration, float s) { return std::make_unique<ScaleTo>(duration, s, s); }
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy) { return std::make_unique<ScaleTo>(duration, sx, sy); }
    ActionPtr clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Scale reached at t = 1. In a ScaleBy these are overwritten at each start.
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    // The ends handed to ScaleTo are only placeholders until startWithTarget multiplies the
    // factors by the node's scale.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    static std::unique_ptr<ScaleBy> create(float duration, float s) { return std::make_unique<ScaleBy>(duration, s, s); }
    static std::unique_ptr<ScaleBy> create(float duration, float sx, float sy) { return std::make_unique<ScaleBy>(duration, sx, sy); }
    // Passes the factors and not endX_ and endY_, which after a start hold absolute scales.
    ActionPtr clone() const override { return create(duration_, byX_, byY_); }
    void startWithTarget(Node* target) override;

private:
    // Kept apart from the ends so the action can be started again: a factor of 2 takes 1.5 to 3,
    // and a second start takes 3 to 6.
    float byX_, byY_;
};

// Turns by `degrees` (positive clockwise).
class RotateBy : public FiniteTimeAction {
public:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    static std::unique_ptr<RotateBy> create(float duration, float degrees) { return std::make_unique<RotateBy>(duration, degrees); }
    ActionPtr clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Signed turn in degrees, not limited to one round: 720 from a RotateBy turns the node twice.
    float delta_;
    float start_ = 0;
};

// Turns to `degrees` the short way round.
class RotateTo : public RotateBy {
public:
    // The turn of 0 is replaced at the start, once the node's rotation is known.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    static std::unique_ptr<RotateTo> create(float duration, float degrees) { return std::make_unique<RotateTo>(duration, degrees); }
    ActionPtr clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;

private:
    // Target angle as given; it may lie outside 0..360, since startWithTarget reduces the
    // difference.
    float end_;
};

// Fades to an opacity (0..255).
class FadeTo : public FiniteTimeAction {
public:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    static std::unique_ptr<FadeTo> create(float duration, uint8_t opacity) { return std::make_unique<FadeTo>(duration, opacity); }
    ActionPtr clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_;
    // Replaced by the node's own opacity at the start, so a fade begins from whatever is showing.
    uint8_t start_ = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    // Only the end is fixed: a node already at 255 stays there, and one at 100 fades from 100.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    static std::unique_ptr<FadeIn> create(float duration) { return std::make_unique<FadeIn>(duration); }
    ActionPtr clone() const override { return create(duration_); }
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    static std::unique_ptr<FadeOut> create(float duration) { return std::make_unique<FadeOut>(duration); }
    ActionPtr clone() const override { return create(duration_); }
};

// Tints to a colour.
class TintTo : public FiniteTimeAction {
public:
    TintTo(float duration, Color3B color) : FiniteTimeAction(duration), end_(color) {}
    static std::unique_ptr<TintTo> create(float duration, Color3B color) { return std::make_unique<TintTo>(duration, color); }
    ActionPtr clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    // Colour read from the node at the start; each channel is blended from it separately.
    Color3B start_;
};

// Waits.
class DelayTime : public FiniteTimeAction {
public:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    static std::unique_ptr<DelayTime> create(float duration) { return std::make_unique<DelayTime>(duration); }
    ActionPtr clone() const override { return create(duration_); }
    // Nothing to change on the node; the wait lies entirely in the duration given to the base.
    void update(float) override {}
};

}  // namespace eng
