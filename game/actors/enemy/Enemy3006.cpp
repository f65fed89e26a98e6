/*
 * Launches a missile that is itself an enemy, placed first and then aimed from that spot.
 */
#include "game/actors/enemy/Enemy3006.h"

#include <cmath>

#include "game/actors/FightField.h"
#include "game/actors/enemy/Enemy3013.h"

void Enemy3006::shoot() {
    FightField* layer = field();
    if (!layer) return;
    auto missile = Enemy3013::create();
    if (!missile) return;
    eng::Vec2 from{getPositionX(), getPositionY() - 50};
    missile->setPosition(from);
    layer->addEnemy(missile);
    eng::Vec2 d = layer->getPrincessPos() - from;
    float a = std::atan2(d.y, d.x);
    // A heroine straight below gives an angle of -90 degrees and rotation 0; one straight to the
    // right gives -90.
    missile->setRotation(-90.0f - eng::radToDeg(a));
    missile->setVelocity(eng::Vec2{std::cos(a), std::sin(a)} * (static_cast<float>(moveSpeed) + 15.0f));
}

void Enemy3006::enemyDie() { quietDeath(true); }
