/*
 * Steers a missile toward an enemy by turning its heading a little each frame and flying along it
 * at a fixed speed. The target is held weakly and looked up anew on each use, so an enemy that is
 * gone simply ends the steering. startTrace begins the flight.
 */
#include "game/actors/bullet/TraceBullet.h"

#include <cmath>

#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/enemy/Enemy.h"
#include "game/core/GameSkeletonCache.h"

std::shared_ptr<TraceBullet> TraceBullet::create() {
    auto missile = eng::make<TraceBullet>();
    if (!missile->init()) return nullptr;
    return missile;
}

bool TraceBullet::init() {
    bulletId_ = 2004;
    boomFrames_ = 5;
    size_ = {50, 50};
    rect_ = {0, 0, 50, 50};
    picture_ = actorfigure::make(GameSkeletonCache::getInstance()->getTraceBulletData(), "animation", true);
    addChild(picture_);
    return true;
}

void TraceBullet::setTarget(Enemy* enemy) {
    if (enemy) {
        target_ = enemy->ptr();
    } else {
        target_.reset();
    }
}

Enemy* TraceBullet::getTarget() const {
    auto node = target_.lock();
    // The raw pointer does not keep the enemy alive, so use it at once and do not store it.
    return dynamic_cast<Enemy*>(node.get());
}

void TraceBullet::startTrace() { startFlight(); }

void TraceBullet::update(float) {
    eng::Vec2 p = getPosition();
    // Without a target the missile keeps its last heading and flies straight.
    if (Enemy* target = getTarget()) {
        eng::Vec2 t = target->getPosition();
        heading_ = bullets::traceTurn(heading_, std::atan2(t.y - p.y, t.x - p.x));
    }
    // A heading straight up, 90 degrees, gives rotation 0.
    setRotation(90.0f - eng::radToDeg(heading_));
    p += eng::Vec2{std::cos(heading_), std::sin(heading_)} * bullets::kTraceSpeed;
    setPosition(p);
    if (bullets::traceOutOfBounds(p)) {
        // Tell the enemy first, as leaving may release the missile.
        notificEnemy();
        leaveField();
    }
}

void TraceBullet::notificEnemy() {
    if (Enemy* target = getTarget()) {
        // The enemy may hold a different missile by now, and that link must stay.
        if (target->getTraceBullet() == this) target->setTraceBullet(nullptr);
    }
}

void TraceBullet::playBoomEffect() {
    stopMove();
    flying_ = false;
    // The skeleton figure goes, and a plain picture takes its place for the burst frames to play
    // on.
    removeAllChildren();
    picture_ = actorart::picture("effect/bullet_2004_boom_0.png");
    addChild(picture_);
    burstThenRemove("effect/bullet_2004_boom_%d.png", 5, false);
}
