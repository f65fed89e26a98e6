/*
 * Runs an enemy through two phases, entry and hover, with the hovering flag as the switch between
 * them. During entry update just scrolls the enemy down; on arrival it fires once, starts the
 * keyed shooting timer and from then on feeds position and step through hoverStep. Pausing,
 * resuming and dying consult or undo the same two schedules, the frame update and the timer.
 */
#include "game/actors/enemy/HoverEnemy.h"

#include "engine/events/NotificationCenter.h"
#include "game/actors/ActorFigure.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"

namespace {
constexpr const char* kShootKey = "enemyShoot";
}

bool HoverEnemy::initWithId(int enemyId) {
    hovering = false;
    return Enemy::initWithId(enemyId);
}

// The speed is stored but the hover uses its own fixed steps, starting left and up. Setting
// moveStarted is what later allows startMove to schedule the update again.
void HoverEnemy::setEnemyMoveSpeed(int speed) {
    moveSpeed = speed;
    hoverStepX = -3.0f;
    hoverStepY = 2.0f;
    moveStarted = true;
    scheduleUpdate();
}

void HoverEnemy::update(float) {
    if (!hovering) {
        // Entering drifts with the scroll only; the enemy's own speed waits.
        setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
        if (getPositionY() <= enemies::kHoverStartY) {
            hovering = true;
            shoot();
            startShooting();
        }
        return;
    }
    enemies::Hover h = enemies::hoverStep({getPosition(), {hoverStepX, hoverStepY}}, hoverLower(), hoverUpper());
    setPosition(h.pos);
    hoverStepX = h.step.x;
    hoverStepY = h.step.y;
}

void HoverEnemy::startShooting() {
    schedule([this](float) { shoot(); }, shootInterval, kShootKey);
}

void HoverEnemy::stopShooting() { unschedule(kShootKey); }

void HoverEnemy::stopMove() {
    unscheduleUpdate();
    // During entry no timer exists yet, so there is nothing to stop; startMove mirrors this test
    // and would otherwise start the shooting too early.
    if (hovering) {
        if (skeleton) skeleton->pause();
        stopShooting();
    }
}

void HoverEnemy::startMove() {
    if (moveStarted && !isUpdateScheduled()) scheduleUpdate();
    if (hovering) {
        if (skeleton) skeleton->resume();
        startShooting();
    }
}

int HoverEnemy::beHit(int damage, bool withSound) {
    // A surviving enemy returns here with its remaining hp. Past this point the hit was fatal, and
    // movement and fire end before the death begins.
    if (takeDamage(damage, withSound) > 0) return hp;
    unscheduleUpdate();
    stopShooting();
    releaseTraceBullet();
    leaveEnemyList();
    enemyDie();
    return 0;
}

void HoverEnemy::quietDeath(bool countKill) {
    isDie = true;
    unscheduleUpdate();
    stopShooting();
    // The drop happens whatever countKill says; the flag decides just the kill event.
    drop();
    if (countKill) eng::NotificationCenter::getInstance().post(ev::kKillEnemy);
    runDeath(false);
}
