#pragma once
// Frame animation: shows sprite frames one after another with a fixed delay.

#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Texture.h"

namespace eng {

struct Animation {
    std::vector<SpriteFramePtr> frames;
    float delayPerUnit = 0.1f;          // seconds each frame shows
    unsigned loops = 1;                 // passes through the frames
    bool restoreOriginalFrame = false;  // put the first picture back at the end
    float getDuration() const { return delayPerUnit * static_cast<float>(frames.size() * loops); }
};
using AnimationPtr = std::shared_ptr<Animation>;

// Plays an animation on a Sprite (other nodes are left alone). The first
// frame shows at once; frame i shows from i * delay on.
class Animate : public FiniteTimeAction {
public:
    explicit Animate(AnimationPtr animation);
    static std::unique_ptr<Animate> create(AnimationPtr animation) { return std::make_unique<Animate>(std::move(animation)); }
    static std::unique_ptr<Animate> create(std::vector<SpriteFramePtr> frames, float delay, unsigned loops = 1);
    ActionPtr clone() const override { return create(animation_); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const AnimationPtr& getAnimation() const { return animation_; }

private:
    AnimationPtr animation_;
    SpriteFramePtr original_;
    long shown_ = -1;
};

// Plays the animation's frames forever.
ActionPtr animateForever(AnimationPtr animation);

}  // namespace eng
