#pragma once
// The lightning barrier between two posts of a script row: an opponent shot
// of kind 5006 that scrolls with the field and hurts only while it is lit.

#include <memory>

#include "game/actors/bullet/Bullet.h"

class ObstacleLighting : public Bullet {
public:
    // A barrier `width` px wide (null when it cannot be built).
    static std::shared_ptr<ObstacleLighting> create(int width);
    bool initWithWidth(int width);
    // Lit for `times` runs of its 0.25 s flicker, then dark for `offSeconds`, forever.
    void setObstacleLightingData(int times, float offSeconds);
    // One run of the flicker in fight frames: six pictures at 24 a second.
    static constexpr int kFlickerFrames = 15;
    // Frames it stays lit for `times` runs (at least one).
    static constexpr int litFrames(int times) { return (times > 1 ? times : 1) * kFlickerFrames; }
    // It stands this far above the two posts it joins, halfway between them.
    static constexpr float kAbovePosts = 60.0f;
    void update(float dt) override;
    // How far the light picture is stretched across the gap.
    float getLightScaleX() const { return light ? light->getScaleX() : 0.0f; }

private:
    std::shared_ptr<eng::Node> light;
};
