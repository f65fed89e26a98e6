/*
 * Runs the smaller bosses, ids 3101 to 3108, by one set of rules. moveIn scrolls one down to its
 * holding height, then update takes over, moving it sideways and stepping through a five-entry
 * attack table. shootBullet sends small attack numbers to volley1 and larger ones to volley2, by
 * way of afterAttack, which for 3108 holds the volley back until the attack animation signals it.
 * 3107 ignores the table and answers hits instead. Death tells the field to produce enemies again
 * and posts an event.
 */
#include "game/actors/boss/LittleBoss.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/fight/FightFx.h"

namespace {

constexpr float kHoldY = 900.0f;

// Each entry is an attack number and the wait before it: 3102 waits 1.3 and then fires attack 2.
// The number is also the count of bullets.
constexpr LittleBoss::Skill kSkills[8][5] = {
    {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}},          // 3101
    {{2, 1.3f}, {1, 2}, {5, 2}, {5, 2}, {3, 2}},       // 3102
    {{3, 1.5f}, {3, 1.5f}, {5, 2}, {4, 2}, {5, 2}},    // 3103
    {{1, 1}, {1, 1.5f}, {3, 1.5f}, {5, 1}, {1, 2}},    // 3104
    {{3, 1.5f}, {4, 1.5f}, {5, 1}, {1, 2}, {1, 2}},    // 3105
    {{5, 1.5f}, {5, 2}, {4, 2}, {5, 2}, {3, 2}},       // 3106
    {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}},          // 3107 (shoots when hit instead)
    {{1, 1}, {1, 1}, {2, 1.5f}, {3, 2}, {5, 2}},       // 3108
};

}  // namespace

LittleBoss::Skill LittleBoss::skillFor(int id, int index) {
    if (id < 3101 || id > 3108) return {0, 0};
    // The double modulo keeps negative indexes in range, since % keeps the sign in C++: -1 becomes
    // -1 + 5 = 4, the last entry.
    return kSkills[id - 3101][((index % 5) + 5) % 5];
}

std::shared_ptr<LittleBoss> LittleBoss::create(int id) {
    if (id < 3101 || id > 3108) return nullptr;
    auto boss = eng::make<LittleBoss>();
    if (!boss->initWithId(id)) return nullptr;
    if (boss->hpFrame) boss->hpFrame->setPositionY(-84.0f);
    return boss;
}

void LittleBoss::initLittleBossData(int) {
    hoverStepX = 1.0f;
    skillTimer = 0.0f;
    skillIndex = 0;
    schedule([this](float dt) { moveIn(dt); }, 0.0f, "moveIn");
}

void LittleBoss::moveIn(float) {
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    // Neither the sideways movement nor the attack timer runs before this point, as update is
    // scheduled only on arrival. A step past the line is corrected: 903 less 5 is 898, which is
    // set back to 900.
    if (getPositionY() > kHoldY) return;
    isDie = false;
    setPositionY(kHoldY);
    unschedule("moveIn");
    moveStarted = true;
    scheduleUpdate();
}

void LittleBoss::update(float dt) {
    setPositionX(getPositionX() + hoverStepX);
    if (getPositionX() < 100 || getPositionX() > 620) hoverStepX = -hoverStepX;
    // Placed after the movement, so 3107 still hovers but never fires by the timer.
    if (enemyId == 3107) return;
    skillTimer += dt;
    Skill s = skillFor(enemyId, skillIndex);
    if (skillTimer >= s.delay) shootBullet(s.shot);
}

void LittleBoss::shootBullet(int n) {
    if (n < 3) {
        shootLittleBossBullet_1(n);
    } else {
        shootLittleBossBullet_2(n);
    }
    skillTimer = 0.0f;
    skillIndex = skillIndex >= 4 ? 0 : skillIndex + 1;
}

void LittleBoss::fire(const std::shared_ptr<Bullet>& shot) {
    if (!shot) return;
    if (enemyId == 3102) shot->playAnimation(2);
    if (enemyId == 3108) {
        shot->setParticles("particles/enemy_3011_down.plist");
        shot->setParticles("particles/enemy_3011_up.plist");
    }
    if (FightField* layer = field()) layer->addEnemyBullet(shot);
}

// The starting point is taken when the attack begins, so a delayed volley leaves from there even
// if the boss has hovered on.
void LittleBoss::afterAttack(eng::Vec2 from, Volley volley, int n) {
    if (enemyId != 3108 || !skeleton) {
        (this->*volley)(n, from);
        return;
    }
    // A swing cut short by the next one still lets its shots go.
    releasePending();
    pending = {volley, n, from};
    // One listener serves all later swings, because it releases whatever is pending at that
    // moment.
    if (!attackListening) {
        attackListening = true;
        actorfigure::onEvent(*skeleton, [this](std::string_view animation, std::string_view) {
            if (animation == "attack") releasePending();
        });
    }
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "attack", false);
    // Back to flying between attacks (looping, so it never stands frozen).
    actorfigure::queue(*skeleton, "fly", true);
}

// Pending is emptied before the volley is called, so a second event in the same swing finds
// nothing and each volley goes out once.
void LittleBoss::releasePending() {
    Pending p = pending;
    pending = {};
    if (!p.volley || hp < 1) return;
    (this->*p.volley)(p.n, p.from);
}

void LittleBoss::shootLittleBossBullet_1(int n) { afterAttack(getPosition(), &LittleBoss::volley1, n); }

void LittleBoss::shootLittleBossBullet_2(int n) { afterAttack(getPosition(), &LittleBoss::volley2, n); }

// A single shot is aimed at the heroine; more fall straight down, 80 apart, so two start 40 to
// either side.
void LittleBoss::volley1(int n, eng::Vec2 at) {
    FightField* layer = field();
    if (!layer) return;
    if (n == 1) {
        auto shot = Bullet::create(enemyId, 0);
        if (!shot) return;
        shot->setPosition(at.x, at.y - 100);
        shot->preciseShoot(layer->getPrincessPos(), 15.0f);
        fire(shot);
        return;
    }
    for (int k = 0; k < n; ++k) {
        auto shot = Bullet::create(enemyId, 0);
        if (!shot) continue;
        shot->setPosition(at.x - 40 + 80.0f * static_cast<float>(k), at.y - 100);
        shot->setBulletMoveSpeed({0, -15});
        fire(shot);
    }
}

// Spreads the shots evenly about straight down: 15, 0, -15 for three; 30, 10, -10, -30 for four;
// 30, 15, 0, -15, -30 for five.
void LittleBoss::volley2(int n, eng::Vec2 at) {
    float first = n == 3 ? 15.0f : 30.0f;
    float change = n == 3 ? -15.0f : (n == 4 ? -20.0f : -15.0f);
    for (int k = 0; k < n; ++k) {
        float a = first + static_cast<float>(k) * change;
        auto shot = Bullet::create(enemyId, 0);
        if (!shot) continue;
        shot->setRotation(a);
        // Turned clockwise on screen by a, like the shot's own rotation.
        shot->setPosition(Bullet::getRotatePosition({at.x, at.y - 100}, at, eng::degToRad(-a)));
        // Rotation 0 means straight down, heading -90; a rotation of 30 gives heading -120, down
        // and to the left, away from the centre of the fan.
        float h = eng::degToRad(-90.0f - a);
        shot->setBulletMoveSpeed({15.0f * std::cos(h), 15.0f * std::sin(h)});
        fire(shot);
    }
}

int LittleBoss::beHit(int damage, bool withSound) {
    if (withSound) actorart::playEffect("sound/hit_monster.mp3");
    hp -= damage;
    updateHpBar();
    if (FightFx* fx = fieldFx()) fx->hitFlash(skeleton.get());
    if (hp < 1) {
        pending = {};  // a swing cut short by death lets nothing go
        releaseTraceBullet();
        leaveEnemyList();
        enemyDie();
        if (FightField* layer = field()) layer->setProductEnemyEnable(true);
        eng::NotificationCenter::getInstance().post(ev::kLittleBossDie);
        return 0;
    }
    // Each hit that 3107 survives is answered with one aimed shot; this is its only way of firing.
    if (enemyId == 3107) shootLittleBossBullet_1(1);
    return hp;
}
