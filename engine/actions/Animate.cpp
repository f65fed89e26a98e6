/*
 * Turns t into a frame number and shows that frame on a Sprite. startWithTarget remembers the
 * sprite's current frame, update changes the picture only when the number changes, and stop puts
 * the remembered frame back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/scene/Sprite.h"

namespace eng {

// The base is initialised before animation_, so the duration is read before the pointer is moved
// away.
Animate::Animate(AnimationPtr animation)
    : FiniteTimeAction(animation ? animation->getDuration() : 0), animation_(std::move(animation)) {}

std::unique_ptr<Animate> Animate::create(std::vector<SpriteFramePtr> frames, float delay, unsigned loops) {
    auto animation = std::make_shared<Animation>();
    animation->frames = std::move(frames);
    animation->delayPerUnit = delay;
    animation->loops = loops < 1 ? 1 : loops;
    return create(std::move(animation));
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Matches no frame number, so the update below sets the first frame even on a restart.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->getSpriteFrame() : nullptr;
    update(0.0f);
}

void Animate::stop() {
    if (animation_ && animation_->restoreOriginalFrame && original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames.empty()) return;
    const long count = static_cast<long>(animation_->frames.size());
    const long total = count * static_cast<long>(animation_->loops < 1 ? 1 : animation_->loops);
    // The tolerance keeps a frame from showing one step late when t * total
    // lands a hair below a whole number.
    long index = static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-4));
    // With 3 frames and 2 loops total is 6: t = 0.5 gives 3, which wraps to frame 0, while t = 1
    // gives 6 and is held at 5, so the last frame stays.
    if (index >= total) index = total - 1;
    if (index < 0) index = 0;
    index %= count;
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(animation_->frames[static_cast<size_t>(index)]);
}

ActionPtr animateForever(AnimationPtr animation) {
    return RepeatForever::create(Animate::create(std::move(animation)));
}

}  // namespace eng
