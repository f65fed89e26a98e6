/*
 * Builds a reduced enemy without calling Enemy::initWithId, then flies it by a fixed velocity.
 */
#include "game/actors/enemy/Enemy3013.h"

std::shared_ptr<Enemy3013> Enemy3013::create() {
    auto missile = eng::make<Enemy3013>();
    if (!missile->initWithId(3013)) return nullptr;
    return missile;
}

bool Enemy3013::initWithId(int id) {
    enemyId = id;
    isDie = false;
    if (!readTableRow()) return false;
    setScale(1.0f);
    body = enemies::bodyFor(id);
    addSkeleton();
    return true;
}

void Enemy3013::setVelocity(eng::Vec2 v) {
    velocity = v;
    moveStarted = true;
    scheduleUpdate();
}

void Enemy3013::update(float) {
    eng::Vec2 p = getPosition() + velocity;
    setPosition(p);
    // A missile exactly on an edge still counts as inside; one step beyond it leaves without
    // score.
    if (p.x < 0 || p.x > 720 || p.y < 0 || p.y > 1280) leaveField();
}
