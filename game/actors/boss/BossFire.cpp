/*
 * Builds the flame column from two particle effects and reports its corners in world space.
 */
#include "game/actors/boss/BossHazards.h"
#include "game/actors/ActorArt.h"

std::shared_ptr<BossFire> BossFire::create() {
    auto fire = eng::make<BossFire>();
    fire->init();
    return fire;
}

bool BossFire::init() {
    addChild(actorart::particles("particles/boss_4003_skill_1_down.plist"));
    addChild(actorart::particles("particles/boss_4003_skill_1_up.plist"));
    return true;
}

std::array<eng::Vec2, 4> BossFire::getFireData() {
    const eng::Vec2 local[4] = {{-40, -900}, {40, -900}, {40, 0}, {-40, 0}};
    // Converted anew on each call, so the corners follow the boss's position and the column's
    // current rotation.
    for (int i = 0; i < 4; ++i) fireCorners[i] = convertToWorldSpace(local[i]);
    return fireCorners;
}
