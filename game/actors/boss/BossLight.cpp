/*
 * Builds the beam from a looping animated picture with a second picture at its origin, and reports
 * its corners in world space for the current angle.
 */
#include "game/actors/ActorArt.h"
#include "game/actors/boss/BossHazards.h"

std::shared_ptr<BossLight> BossLight::create() {
    auto light = eng::make<BossLight>();
    light->init();
    return light;
}

bool BossLight::init() {
    auto beam = actorart::picture("effect/boss_4005_skill_0.png");
    // Anchored at the top centre, so the picture hangs from the origin and the sixfold stretch
    // lengthens it downwards only.
    beam->setAnchorPoint({0.5f, 1.0f});
    beam->setScaleY(6.0f);
    actorart::playFrames(*beam, "effect/boss_4005_skill_%d.png", 0, 7, actorart::kFrameDelay, true);
    addChild(beam);
    addChild(actorart::picture("effect/boss_skill_heard.png"));
    return true;
}

std::array<eng::Vec2, 4> BossLight::getLightData() {
    const eng::Vec2 local[4] = {{-20, -1200}, {20, -1200}, {20, 0}, {-20, 0}};
    for (int i = 0; i < 4; ++i) lightCorners[i] = convertToWorldSpace(local[i]);
    return lightCorners;
}
