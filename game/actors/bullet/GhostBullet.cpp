/*
 * Sets a picture between two particle effects and leaves the bullet at rest until
 * setBulletCurveStep starts the curve timer.
 */
#include "game/actors/bullet/GhostBullet.h"

#include "game/actors/ActorArt.h"

std::shared_ptr<GhostBullet> GhostBullet::create() {
    auto ghost = eng::make<GhostBullet>();
    if (!ghost->init()) return nullptr;
    return ghost;
}

bool GhostBullet::init() {
    bulletId_ = 4001;
    addChild(actorart::particles("particles/gost_down.plist"), -1);
    setPicture("bullet/bullet_4001_2.png");
    addChild(actorart::particles("particles/gost_up.plist"), 1);
    return true;
}
