/*
 * Works in two phases: entryStep runs under its own key until y 1100, then hands over to the
 * inherited descent and a repeating shot.
 */
#include "game/actors/enemy/Enemy3018.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/core/GameInfo.h"

namespace {
constexpr float kEntryEndY = 1100.0f;
}

bool Enemy3018::initWithId(int enemyId) {
    if (!Enemy::initWithId(enemyId)) return false;
    schedule([this](float) { entryStep(); }, 0.0f, kEntryKey);
    return true;
}

void Enemy3018::entryStep() {
    setPositionY(getPositionY() - (static_cast<float>(moveSpeed) + g_GameInfo.scrollSpeed));
    if (getPositionY() > kEntryEndY) return;
    unschedule(kEntryKey);
    moveStarted = true;
    // setEnemyMoveSpeed may have scheduled update already, during the entry.
    if (!isUpdateScheduled()) scheduleUpdate();
    // The first shot is fired at once; the timer gives the next one only after shootInterval.
    shoot();
    schedule([this](float) { shoot(); }, shootInterval, kShootKey);
}

void Enemy3018::shoot() {
    FightField* layer = field();
    if (isDie || !layer) return;
    auto bullet = Bullet::create(3018, 0);
    if (!bullet) return;
    layer->addEnemyBullet(bullet);
    bullet->setPosition(getPositionX(), getPositionY() - 100);
    // The spin is three full turns a second.
    bullet->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 1080.0f)));
    bullet->preciseShoot(layer->getPrincessPos(), 10.0f);
}

int Enemy3018::beHit(int damage, bool withSound) {
    if (takeDamage(damage, withSound) > 0) return hp;
    // The death itself stops only update, so both timers have to be ended here.
    unschedule(kEntryKey);
    unschedule(kShootKey);
    releaseTraceBullet();
    leaveEnemyList();
    enemyDie();
    return 0;
}
