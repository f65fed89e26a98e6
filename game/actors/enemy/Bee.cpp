/*
 * Ties the shot to the animation: shoot only starts "attack", and sting releases the bullet when
 * that animation completes.
 */
#include "game/actors/enemy/Bee.h"

#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"

bool Bee::initWithId(int enemyId) {
    if (!HoverEnemy::initWithId(enemyId)) return false;
    if (skeleton) {
        actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
            if (animation == "attack") sting();
        });
    }
    return true;
}

void Bee::shoot() {
    if (!skeleton) return;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "attack", false);
    actorfigure::queue(*skeleton, "fly", true);
}

void Bee::sting() {
    // The attack may end after the bee has died, and then no bullet appears.
    if (isDie) return;
    auto bullet = Bullet::create(3004, 0);
    if (!bullet) return;
    bullet->playAnimation(3);
    bullet->setPosition(getPositionX(), getPositionY() - 30);
    // The bee's own speed is added downwards: moveSpeed 3 gives -15.
    bullet->setBulletMoveSpeed({0, -12.0f - static_cast<float>(moveSpeed)});
    if (FightField* layer = field()) layer->addEnemyBullet(bullet);
}

void Bee::enemyDie() { quietDeath(false); }
