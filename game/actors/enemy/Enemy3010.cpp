/*
 * Moves in whole-pixel steps through enemies::zigzagStep, which may change the sideways step, and
 * counts hits towards a coin.
 */
#include "game/actors/enemy/Enemy3010.h"

#include "game/actors/FightField.h"
#include "game/actors/item/Item.h"
#include "game/core/GameInfo.h"

namespace {
constexpr int kCoin = 6000;
constexpr float kExitY = -100.0f;
}  // namespace

void Enemy3010::setEnemyMoveSpeed(int speed) {
    stepX = 1;
    // The cast drops the fraction: speed 4 with scroll 2.5 gives -6. Later scroll changes do not
    // reach this step.
    stepY = -static_cast<int>(static_cast<float>(speed) + g_GameInfo.scrollSpeed);
    moveStarted = true;
    scheduleUpdate();
}

void Enemy3010::update(float) {
    enemies::Zigzag z = enemies::zigzagStep({getPosition(), stepX, stepY});
    stepX = z.stepX;
    setPosition(z.pos);
    if (z.pos.y <= kExitY) leaveField();
}

int Enemy3010::beHit(int damage, bool withSound) {
    if (takeDamage(damage, withSound) > 0) {
        // Silent hits leave the count alone, and the killing hit never gets here, so it sheds no
        // coin.
        if (withSound && ++hitCount >= 2) {
            hitCount = 0;
            if (auto coin = Item::create(kCoin)) {
                coin->setPosition(getPosition());
                coin->startMoveUp();
                if (FightField* layer = field()) layer->addItem(coin);
            }
        }
        return hp;
    }
    releaseTraceBullet();
    leaveEnemyList();
    enemyDie();
    return 0;
}
