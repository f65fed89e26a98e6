/*
 * Wraps a finite action so that it runs for the same time but along a different curve. ActionEase
 * owns the inner action and does the binding, stopping and forwarding, while each subclass
 * supplies only a formula and a way to clone itself. The eased action is itself finite, so it can
 * go into a sequence or another ease. A new curve needs to be right only between 0 and 1, because
 * the base class handles both ends itself.
 */
#pragma once
// Easing: reshapes the progress curve of an inner action.

#include "engine/actions/Action.h"

namespace eng {

// The clock runs here alone: the inner action is driven through update() and never through step(),
// so its own elapsed time and done flag do not advance.
class ActionEase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The pointer is borrowed; the ease keeps ownership.
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    // Takes over the inner action and its duration, and adopts it so that cancelling the ease also
    // counts as cancelling what it holds.
    explicit ActionEase(FiniteActionPtr inner);
    // Maps linear progress to eased progress; ease(0) = 0 and ease(1) = 1.
    virtual float ease(float t) const = 0;
    FiniteActionPtr inner_;
};

// Starts slowly: t^rate.
class EaseIn : public ActionEase {
public:
    EaseIn(FiniteActionPtr inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseIn> create(FiniteActionPtr inner, float rate) { return std::make_unique<EaseIn>(std::move(inner), rate); }
    // Copies the inner action as well, so the two eases share nothing; the copy starts with fresh
    // run state and has to be bound to a node.
    ActionPtr clone() const override { return create(inner_->cloneFinite(), rate_); }

protected:
    // With rate 2, half the time gives 0.25 of the way; rate 1 leaves progress linear.
    float ease(float t) const override;

private:
    // Above 1 the start is slow; between 0 and 1 the curve turns round and starts fast.
    float rate_;
};

// Ends slowly: t^(1/rate).
class EaseOut : public ActionEase {
public:
    EaseOut(FiniteActionPtr inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseOut> create(FiniteActionPtr inner, float rate) { return std::make_unique<EaseOut>(std::move(inner), rate); }
    ActionPtr clone() const override { return create(inner_->cloneFinite(), rate_); }

protected:
    float ease(float t) const override;

private:
    // Used as a divisor, so it must not be zero. With rate 2, a quarter of the time already gives
    // half of the way.
    float rate_;
};

// Slow at both ends.
class EaseInOut : public ActionEase {
public:
    EaseInOut(FiniteActionPtr inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseInOut> create(FiniteActionPtr inner, float rate) { return std::make_unique<EaseInOut>(std::move(inner), rate); }
    ActionPtr clone() const override { return create(inner_->cloneFinite(), rate_); }

protected:
    // The two halves mirror each other and meet at 0.5: with rate 3, t = 0.25 gives 0.0625 and t =
    // 0.75 gives 0.9375.
    float ease(float t) const override;

private:
    float rate_;
};

// Exponential curves: 2^(10(t-1)) and its mirror images.
class EaseExponentialIn : public ActionEase {
public:
    explicit EaseExponentialIn(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseExponentialIn> create(FiniteActionPtr inner) { return std::make_unique<EaseExponentialIn>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // At half time progress is only 2^-5, about 0.03, so nearly all of the change comes late.
    float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    explicit EaseExponentialOut(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseExponentialOut> create(FiniteActionPtr inner) { return std::make_unique<EaseExponentialOut>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // The reverse of the curve above: about 0.97 of the way is done at half time.
    float ease(float t) const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    explicit EaseExponentialInOut(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseExponentialInOut> create(FiniteActionPtr inner) { return std::make_unique<EaseExponentialInOut>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // Squeezes the slow start into the first half and the slow end into the second: t = 0.25 gives
    // about 0.016 and t = 0.75 about 0.984.
    float ease(float t) const override;
};

// Sine curves, gentler than the exponential ones.
class EaseSineIn : public ActionEase {
public:
    explicit EaseSineIn(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseSineIn> create(FiniteActionPtr inner) { return std::make_unique<EaseSineIn>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // A quarter of a cosine wave, about 0.29 at half time.
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    explicit EaseSineOut(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseSineOut> create(FiniteActionPtr inner) { return std::make_unique<EaseSineOut>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // A quarter of a sine wave, about 0.71 at half time.
    float ease(float t) const override;
};

// Overshoots a little and settles (pop-up entrances).
class EaseBackOut : public ActionEase {
public:
    explicit EaseBackOut(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseBackOut> create(FiniteActionPtr inner) { return std::make_unique<EaseBackOut>(std::move(inner)); }
    ActionPtr clone() const override { return create(inner_->cloneFinite()); }

protected:
    // Returns more than 1 on the way, about 1.09 at half time, and the base class passes that on
    // unclamped. The inner action must therefore accept progress above 1; a Sequence, Spawn or
    // Repeat inside would take the first such value as its end.
    float ease(float t) const override;
};

}  // namespace eng
