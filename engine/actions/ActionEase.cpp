/*
 * Passes an action's progress through a curve before its inner action sees it. The inherited
 * step() keeps the time and calls update(), which applies the subclass's ease() and forwards the
 * result.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/core/Geometry.h"

namespace eng {

ActionEase::ActionEase(FiniteActionPtr inner)
    : FiniteTimeAction(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {
    if (inner_) adopt(*inner_);
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve, so they are exact even where the formula is not:
    // EaseExponentialIn would give 2^-10, about 0.001, at 0.
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : ease(t));
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

float EaseInOut::ease(float t) const {
    t *= 2;
    // Each half is a scaled curve: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10.0f * (t - 1.0f)); }

float EaseExponentialOut::ease(float t) const { return 1.0f - std::pow(2.0f, -10.0f * t); }

float EaseExponentialInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi * 0.5f); }

float EaseSineOut::ease(float t) const { return std::sin(t * kPi * 0.5f); }

float EaseBackOut::ease(float t) const {
    // Sets how far the curve passes 1, about 10 percent at its peak.
    constexpr float overshoot = 1.70158f;
    t -= 1.0f;
    return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
}

}  // namespace eng
