/*
 * Descends like a plain enemy, but at y 900 starts an attack animation whose end releases the
 * bomb. hasBomb makes this happen once and also picks the explosion.
 */
#include "game/actors/enemy/Enemy3012.h"

#include "game/actors/ActorFigure.h"
#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/EnemyBoomBullet.h"
#include "game/core/GameInfo.h"

namespace {
constexpr float kBombY = 900.0f;
}

bool Enemy3012::initWithId(int enemyId) {
    hasBomb = true;
    if (!Enemy::initWithId(enemyId)) return false;
    if (skeleton) {
        actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
            if (animation == "attack") releaseBomb();
        });
    }
    return true;
}

void Enemy3012::update(float) {
    setPositionY(getPositionY() - (static_cast<float>(moveSpeed) + g_GameInfo.scrollSpeed));
    if (getPositionY() <= kBombY && hasBomb) dropBomb();
    if (getPositionY() <= enemies::kBomberExitY) leaveField();
}

void Enemy3012::dropBomb() {
    // Cleared when the attack starts, not when the bomb falls. A bomber killed in between gets the
    // ordinary explosion, and releaseBomb drops nothing once isDie is set.
    hasBomb = false;
    if (!skeleton) {
        // Without a figure no animation can end, so the bomb is released directly.
        releaseBomb();
        return;
    }
    actorfigure::play(*skeleton, "attack", false);
    actorfigure::queue(*skeleton, "fly2", true);
}

void Enemy3012::releaseBomb() {
    FightField* layer = field();
    if (isDie || !layer) return;
    auto bomb = EnemyBoomBullet::create(3012, 0);
    if (!bomb) return;
    bomb->setPosition(getPositionX(), getPositionY() - kBombDrop);
    // The bomb falls 4 px a frame faster than the bomber: speed 3 with scroll 2 gives -9.
    bomb->setBulletMoveSpeed({0, -4.0f - static_cast<float>(getEnemyMoveSpeedY())});
    layer->addEnemyBullet(bomb);
}

int Enemy3012::beHit(int damage, bool withSound) {
    // The bomber's bar never moves: only the hit points count down.
    if (withSound) actorart::playEffect("sound/hit_monster.mp3");
    hp -= damage;
    if (hp >= 1) return hp;
    releaseTraceBullet();
    leaveEnemyList();
    enemyDie();
    return 0;
}

void Enemy3012::playBoom() {
    if (hasBomb) {
        explode("effect/boom_effect_%d.png", 6, body.boomScale);
    } else {
        Enemy::playBoom();
    }
}
