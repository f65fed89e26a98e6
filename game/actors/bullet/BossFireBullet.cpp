/*
 * Builds a flame-wrapped shot and moves it by its own velocity. Nothing moves until setMoveSpeed
 * starts the flight; update then steps the position and takes the shot off the field past either
 * side or the bottom.
 */
#include "game/actors/bullet/BossFireBullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/bullet/BulletRules.h"

std::shared_ptr<BossFireBullet> BossFireBullet::create() {
    auto shot = eng::make<BossFireBullet>();
    if (!shot->init()) return nullptr;
    return shot;
}

bool BossFireBullet::init() {
    bulletId_ = 4005;
    size_ = {100, 100};
    rect_ = {0, 0, 100, 100};
    addChild(actorart::particles("particles/boss_fire_down.plist"), -1);
    setPicture("bullet/bullet_4003_0.png");
    addChild(actorart::particles("particles/boss_fire_up.plist"), 1);
    return true;
}

void BossFireBullet::setMoveSpeed(eng::Vec2 velocity) {
    velocity_ = velocity;
    startFlight();
}

void BossFireBullet::update(float) {
    setPosition(getPosition() + velocity_);
    // No upper edge is tested, so the shot may start above the screen.
    if (bullets::fallingShotOutOfBounds(getPosition())) leaveField();
}
