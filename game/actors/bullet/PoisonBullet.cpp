/*
 * Builds a poison shot between two mist effects and flies it on its own velocity. It rests until
 * setMoveSpeed is called, then update steps it and removes it past either side or the bottom.
 */
#include "game/actors/bullet/PoisonBullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/bullet/BulletRules.h"

std::shared_ptr<PoisonBullet> PoisonBullet::create() {
    auto shot = eng::make<PoisonBullet>();
    if (!shot->init()) return nullptr;
    return shot;
}

bool PoisonBullet::init() {
    bulletId_ = 4005;
    size_ = {100, 100};
    rect_ = {0, 0, 100, 100};
    addChild(actorart::particles("particles/poison_bullet_effect_down.plist"), -1);
    setPicture("bullet/bullet_4005_0.png");
    addChild(actorart::particles("particles/poison_bullet_effect_up.plist"), 1);
    return true;
}

void PoisonBullet::setMoveSpeed(eng::Vec2 velocity) {
    velocity_ = velocity;
    startFlight();
}

void PoisonBullet::update(float) {
    // The whole velocity is added whatever the frame time: {0, -8} drops it 8 px per update.
    setPosition(getPosition() + velocity_);
    if (bullets::fallingShotOutOfBounds(getPosition())) leaveField();
}
