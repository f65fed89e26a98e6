/*
 * Blends a node's position, scale, rotation, opacity or colour from a start value to an end value.
 * startWithTarget reads the start from the node and must run before update, which works out the
 * value from that start and t. ScaleBy and RotateTo call their parent's startWithTarget first,
 * because they derive their end or delta from the start it records.
 */
#include "engine/actions/ActionInterval.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last frame is kept, so moves
    // stack with each other and with a node's own per-frame movement.
    Vec2 current = target_->getPosition();
    // With a delta of 10 from 0, t = 0.5 puts the node at 5; if something else then moves it to 8,
    // start_ becomes 3 and t = 1 ends at 13.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The node ends exactly at end_ only if nothing else moves it meanwhile, since MoveBy adds
    // such movement on top.
    delta_ = end_ - target->getPosition();
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Turn the short way: the difference brought into [-180, 180].
    start_ = std::fmod(start_, 360.0f);
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370, the same
    // direction as 10.
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float v = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Clamped before the cast so that a t beyond 1 cannot wrap: 0 to 255 at t = 1.1 gives 280.5,
    // stored as 255.
    target_->setOpacity(static_cast<uint8_t>(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)));
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        return static_cast<uint8_t>(std::lround(v < 0 ? 0 : v > 255 ? 255 : v));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

}  // namespace eng
