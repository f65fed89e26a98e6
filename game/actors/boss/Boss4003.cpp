/*
 * Paces a boss from side to side and stops her for an attack when skillDue allows one.
 * releaseSkill records the attack in runningSkill and starts its animation; the animation's
 * integer events come back to skillEvent, which shows, registers, turns or drops the flame column,
 * or launches shots. skillIdle is false while an attack runs, and startMove reads it to learn that
 * one was cut short. The field is also given the column, so ending an attack early has to go
 * through dropFire.
 */
#include "game/actors/boss/Boss4003.h"

#include <cmath>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/BossFireBullet.h"
#include "game/actors/bullet/Bullet.h"

namespace {
constexpr Boss::Skill boss_4003_skill_data[9] = {{1, 0}, {1, 2}, {1, 1}, {2, 2}, {1, 2},
                                                 {2, 2}, {2, 2}, {3, 2}, {5, 1}};
constexpr Boss::Skill boss_4003_skill_loop[5] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
constexpr const char* kVolleyKey = "shootFireBullet";
}  // namespace

bool Boss4003::initWithId(int id) {
    if (!Boss::initWithId(id)) return false;
    actorfigure::onEventValue(*skeleton, [this](std::string_view animation, std::string_view, int value) {
        // runningSkill keeps its last value after an attack ends, so an event from the idle
        // animation would otherwise replay a step of that attack.
        if (isDie || animation == "idle") return;
        skillEvent(value);
    });
    actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
        if (isDie || animation == "idle" || skillIdle) return;
        // A column whose closing event never came (missing art) ends with
        // its animation, so the cycle never hangs.
        if (runningSkill == 5) {
            // Attack 5 has no column to drop, and its volley runs on its own timer rather than on
            // the animation.
            skillIdle = true;
            scheduleUpdate();
            resetBossSkillData();
            return;
        }
        dropFire();
        endSkill();
    });
    return true;
}

std::span<const Boss::Skill> Boss4003::openingTable() const { return boss_4003_skill_data; }
std::span<const Boss::Skill> Boss4003::loopTable() const { return boss_4003_skill_loop; }

void Boss4003::setBossRect() {
    bodySize = {180, 80};
    bossRect.size = bodySize;
    touchSize = {180, 180};
    touchRect.size = touchSize;
}

// Also clears the attack state, so that set-up starts with no column and no attack running.
void Boss4003::setMainBone() {
    mainBone = "ml_xiahe";
    shotBone = "ml_chazi";
    fire.reset();
    skillIdle = true;
}

void Boss4003::setHpBarPosition(float) {
    if (hpFrame) hpFrame->setPositionY(mainBonePosition().y - 180);
}

eng::Vec2 Boss4003::shotBoxCentre() { return getPosition() + mainBonePosition() + eng::Vec2{0, 10}; }

eng::Vec2 Boss4003::touchBoxCentre() { return getPosition() + mainBonePosition(); }

std::vector<eng::Vec2> Boss4003::getBossRectData() { return corners(shotBoxCentre(), bossRect.size); }

std::vector<eng::Vec2> Boss4003::getBossHitRoleRectData() { return corners(touchBoxCentre(), touchSize); }

void Boss4003::update(float dt) {
    setPositionX(getPositionX() + static_cast<float>(moveSpeed));
    // The check follows the step, so she may overshoot by one step: at 569 with speed 3 she
    // reaches 572, turns, and is back at 569 on the next call.
    if (getPositionX() < 150 || getPositionX() > 570) moveSpeed = -moveSpeed;
    if (skillDue(dt)) releaseSkill(currentSkill().skill);
}

// Does nothing when the figure is not a SkeletonAnimation, because the cast then gives null.
void Boss4003::setTimeScale(float scale) {
    if (auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get())) figure->setTimeScale(scale);
}

// Stops update first, so she neither walks nor starts a second attack during this one. A number
// outside 1 to 4 becomes 5: 0 and 7 both run attack 5.
void Boss4003::releaseSkill(int n) {
    unscheduleUpdate();
    skillIdle = false;
    runningSkill = n < 1 || n > 4 ? 5 : n;
    switch (runningSkill) {
    case 1: playSkillAnimation_1(); break;
    case 2: playSkillAnimation_2(); break;
    case 3: playSkillAnimation_3(); break;
    case 4: playSkillAnimation_4(); break;
    default: playSkillAnimation_5(); break;
    }
}

// Drops an earlier column first, so that at most one exists. The new one is a child and moves with
// her, but stays hidden and unregistered until the animation's events call for it.
void Boss4003::makeFire() {
    dropFire();
    fire = BossFire::create();
    fire->setPosition(0, -40);
    fire->setVisible(false);
    addChild(fire);
}

// Can be called repeatedly, since without a column it returns at once. Unregistering from the
// field matters as much as removing the node: otherwise the field would go on holding a column
// that is no longer shown.
void Boss4003::dropFire() {
    if (!fire) return;
    fire->removeFromParent();
    fire.reset();
    if (FightField* layer = field()) layer->setBossFire(nullptr);
}

void Boss4003::endSkill() {
    actorfigure::play(*skeleton, "idle", true);
    // Undoes the slowdown that the column attacks set at event 0; without this the idle animation
    // would crawl too.
    setTimeScale(1.0f);
    skillIdle = true;
    resetBossSkillData();
}

void Boss4003::playSkillAnimation_1() {
    skillIdle = false;
    runningSkill = 1;
    actorfigure::clearTracks(*skeleton);
    makeFire();
    actorfigure::play(*skeleton, "skill_1", false);
}

void Boss4003::playSkillAnimation_2() {
    skillIdle = false;
    runningSkill = 2;
    actorfigure::clearTracks(*skeleton);
    // The start position is kept because it decides which way the sweep turns in skillEvent.
    sweepFromX = getPositionX();
    makeFire();
    actorfigure::play(*skeleton, getPositionX() < 360 ? "skill_2_1" : "skill_2_2", false);
}

void Boss4003::playSkillAnimation_3() {
    skillIdle = false;
    runningSkill = 3;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "skill_3", false);
}

void Boss4003::playSkillAnimation_4() {
    skillIdle = false;
    runningSkill = 4;
    actorfigure::clearTracks(*skeleton);
    // Shares its animation with attack 3; only runningSkill tells skillEvent to drop three shots
    // instead of one.
    actorfigure::play(*skeleton, "skill_3", false);
}

void Boss4003::playSkillAnimation_5() {
    skillIdle = false;
    runningSkill = 5;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "skill_1", false);
}

// Chooses by runningSkill and not by animation name, because attacks 1 and 5 share one animation,
// as do 3 and 4. Attacks 1 and 2 go through event 0 (show), 2 (register as a hazard) and a closing
// value, 17 or 15.
void Boss4003::skillEvent(int value) {
    FightField* layer = field();
    switch (runningSkill) {
    case 1:
    case 2: {
        if (!fire) return;
        const int last = runningSkill == 1 ? 17 : 15;
        if (value == 0) {
            fire->setVisible(true);
            setTimeScale(0.3f);
        } else if (value == 2) {
            if (layer) layer->setBossFire(fire);
        } else if (value == last) {
            dropFire();
            endSkill();
        } else if (runningSkill == 2) {
            const float a = 2.0f * static_cast<float>(value);
            // Two degrees for each unit of the event value, so value 10 gives 20 degrees. Starting
            // at x 360 or beyond, the angle is positive and the foot of the column swings left;
            // otherwise it swings right.
            fire->setRotation(sweepFromX >= 360 ? a : -a);
        }
        break;
    }
    case 3: fallingShots({0}); break;
    case 4: fallingShots({-100, 0, 100}); break;
    case 5:
        if (value == 0) {
            fireShotCount = 0;
            // An interval of 0 calls the volley on each frame, and shootFireBullet does its own
            // spacing by counting calls.
            schedule([this](float dt) { shootFireBullet(dt); }, 0.0f, kVolleyKey);
        }
        break;
    default: break;
    }
}

// Launches one shot per offset, straight down from the shot bone. With the bone at x 300, offsets
// -100, 0 and 100 give shots at 200, 300 and 400.
void Boss4003::fallingShots(std::initializer_list<float> offsets) {
    FightField* layer = field();
    if (!layer) return;
    const eng::Vec2 from = getPosition() + bonePosition(shotBone);
    for (float dx : offsets) {
        auto shot = Bullet::create(4003, 1);
        if (!shot) continue;
        shot->setPosition(from.x + dx, from.y);
        layer->addEnemyBullet(shot);
        shot->setBulletMoveSpeed({0, -30});
    }
}

void Boss4003::shootFireBullet(float) {
    FightField* layer = field();
    // Calls are counted from 0 and the timer stops after the 17th, so balls leave at counts 0, 8
    // and 16: three in a volley, each aimed afresh at the heroine.
    if (layer && fireShotCount % 8 == 0) {
        auto ball = BossFireBullet::create();
        if (ball) {
            const eng::Vec2 at{getPositionX(), getPositionY() - 50};
            ball->setPosition(at);
            const eng::Vec2 to = layer->getPrincessPos() - at;
            const float a = std::atan2(to.y, to.x);
            // Rotation 0 stands for a ball flying straight down: a heading of -90 degrees gives
            // -90 + 90 = 0, and a heading of 0, to the right, gives -90.
            ball->setRotation(-90.0f - eng::radToDeg(a));
            layer->addEnemyBullet(ball);
            ball->setMoveSpeed({12 * std::cos(a), 12 * std::sin(a)});
        }
    }
    if (++fireShotCount > 16) unschedule(kVolleyKey);
}

int Boss4003::beHit(int damage, bool withSound) {
    if (isDie) return 0;
    if (!takeHit(damage, withSound)) return hp;
    // Set before the clean-up, so later skeleton events are ignored and further hits return 0. The
    // volley timer has to be cancelled separately, as it does not look at isDie.
    isDie = true;
    unscheduleUpdate();
    unschedule(kVolleyKey);
    dropFire();
    removeHpFrame();
    stopHpBarStep();
    playBossDieEffect();
    return 0;
}

// Leaves skillIdle as it is, so startMove can tell whether an attack was interrupted.
void Boss4003::stopMove() {
    pause();
    actorfigure::clearTracks(*skeleton);
    if (auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get())) figure->setToSetupPose();
    setTimeScale(1.0f);
    unscheduleUpdate();
    dropFire();
}

void Boss4003::startMove() {
    resume();
    if (isDie || !hitEnable) return;
    scheduleUpdate();
    actorfigure::play(*skeleton, "idle", true);
    // The interrupted attack is abandoned, not resumed: its column and animation are already gone,
    // so the remaining volley is cancelled and the skill data reset.
    if (!skillIdle) {
        skillIdle = true;
        unschedule(kVolleyKey);
        resetBossSkillData();
    }
}
