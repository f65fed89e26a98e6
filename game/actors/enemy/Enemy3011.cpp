/*
 * Splits the shot in two: shoot starts the attack animation, and an event inside that animation
 * calls fire, which aims at where the heroine is at that moment.
 */
#include "game/actors/enemy/Enemy3011.h"

#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"

bool Enemy3011::initWithId(int enemyId) {
    if (!HoverEnemy::initWithId(enemyId)) return false;
    if (skeleton) {
        actorfigure::onEvent(*skeleton, [this](std::string_view animation, std::string_view) {
            // The event's own name is not checked, so an "attack" with two events would fire
            // twice.
            if (animation == "attack") fire();
        });
    }
    return true;
}

void Enemy3011::shoot() {
    if (!skeleton) return;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "attack", false);
    actorfigure::queue(*skeleton, "fly", false);
}

void Enemy3011::fire() {
    FightField* layer = field();
    if (isDie || !layer) return;
    auto bullet = Bullet::create(3011, 0);
    if (!bullet) return;
    bullet->setPosition(getPositionX(), getPositionY() - 60);
    bullet->setParticles("particles/enemy_3011_down.plist");
    bullet->setParticles("particles/enemy_3011_up.plist");
    layer->addEnemyBullet(bullet);
    // The shot outpaces the eye's own speed: moveSpeed 3 gives 18.
    bullet->preciseShoot(layer->getPrincessPos(), static_cast<float>(moveSpeed) + 15.0f);
}
