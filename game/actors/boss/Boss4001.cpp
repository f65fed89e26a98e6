/*
 * Drives a boss that patrols, picks patterns from a skill table and fires them on skeleton events.
 * update waits for the current entry and plays an animation; its event calls shootBullet, which
 * reads the same entry. Only then does resetBossSkillData move on: at the end of skill_1, or at
 * the last tick of the ghost spiral that skill_2 starts. After initWithId, setIsGuide may switch
 * to the tutorial tables, and a lost fight then runs on notifications instead of the death effect:
 * walk to the middle, announce it, wait for the move-out message, leave.
 */
#include "game/actors/boss/Boss4001.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/GhostBullet.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"

namespace {

// Entries are {skill, delay}, played in order. Delay 0 lets the first skill start on the first
// step after the slide in.
constexpr Boss::Skill boss_4001_skill_data[9] = {{4, 0},   {1, 2}, {1, 1}, {2, 2}, {1, 1},
                                                 {2, 2},   {2, 1}, {3, 2}, {5, 3}};
constexpr Boss::Skill boss_4001_skill_loop[5] = {{4, 1}, {1, 0.5f}, {2, 1}, {3, 1}, {5, 1.5f}};
constexpr Boss::Skill boss_guide_data[9] = {{1, 0}, {1, 2}, {4, 1}, {1, 6}, {1, 2},
                                            {2, 2}, {2, 2}, {3, 2}, {5, 1}};
constexpr Boss::Skill boss_guide_loop[5] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};

constexpr const char* kGhostKey = "shootBullet_5";
constexpr const char* kMiddleKey = "moveBossToMiddle";
constexpr int kSpiralDownTag = 999;
constexpr int kSpiralUpTag = 1000;
constexpr float kShotSpeed = 10.0f;

eng::Vec2 headingVelocity(float headingDeg, float speed) {
    const float h = eng::degToRad(headingDeg);
    return {speed * std::cos(h), speed * std::sin(h)};
}

}  // namespace

Boss4001::~Boss4001() = default;

bool Boss4001::initWithId(int id) {
    if (!Boss::initWithId(id)) return false;
    actorfigure::onEvent(*skeleton, [this](std::string_view animation, std::string_view) {
        if (isDie) return;
        if (animation == "skill_1") {
            shootBullet();
        } else if (animation == "skill_2") {
            shootBullet();
            addChild(actorart::particles("particles/boss_4001_skill_down.plist"), 0, kSpiralDownTag);
            addChild(actorart::particles("particles/boss_4001_skill_up.plist"), 0, kSpiralUpTag);
        }
    });
    actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
        // The spiral, not the animation, ends skill 5.
        if (animation == "skill_1" && !isDie) resetBossSkillData();
    });
    return true;
}

std::span<const Boss::Skill> Boss4001::openingTable() const {
    return isGuide ? std::span<const Skill>(boss_guide_data) : std::span<const Skill>(boss_4001_skill_data);
}

std::span<const Boss::Skill> Boss4001::loopTable() const {
    return isGuide ? std::span<const Skill>(boss_guide_loop) : std::span<const Skill>(boss_4001_skill_loop);
}

void Boss4001::setBossRect() {
    // bodySize is 40 high while the box is 200 tall, so boxAt starts the shot box 20 below its
    // centre and ends it 180 above; the touch box is centred.
    bodySize = {120, 40};
    bossRect.size = {120, 200};
    touchSize = {120, 200};
    touchRect.size = touchSize;
}

void Boss4001::setMainBone() {
    mainBone = "queen_jinquan";
    // Cleared on every build, so setIsGuide counts only when called after initWithId.
    isGuide = false;
}

void Boss4001::setHpBarPosition(float) {
    // Under her chin, clear of the face and the hit flash.
    if (hpFrame) hpFrame->setPositionY(mainBonePosition().y - 205);
}

eng::Vec2 Boss4001::shotBoxCentre() {
    // She sways as she flies: the box wanders up and down at every query.
    const float r = static_cast<float>(eng::randomInt(-50, 50));
    return getPosition() + mainBonePosition() + eng::Vec2{0, -20 + r};
}

eng::Vec2 Boss4001::touchBoxCentre() { return getPosition() + mainBonePosition() + eng::Vec2{0, 20}; }

std::vector<eng::Vec2> Boss4001::getBossRectData() {
    return corners(getPosition() + mainBonePosition() + eng::Vec2{0, -20}, bossRect.size);
}

std::vector<eng::Vec2> Boss4001::getBossHitRoleRectData() { return corners(touchBoxCentre(), touchSize); }

// The window is just under 6 px wide: patrol steps of 5 px or less cannot jump over it, while a
// faster patrol could pass the middle without starting skill 5.
bool Boss4001::checkShootMiddleBullet() const { return std::fabs(getPositionX() - 360.0f) < 3.0f; }

void Boss4001::update(float dt) {
    patrol();
    if (!skillDue(dt)) return;
    if (currentSkill().skill == 5) {
        // Until she is in the window the timer stays overdue, so this test repeats at every step
        // while she patrols on.
        if (checkShootMiddleBullet()) playSkillAnimation_2();
    } else {
        playSkillAnimation_1();
    }
}

void Boss4001::playSkillAnimation_1() { playSkill("skill_1"); }

void Boss4001::playSkillAnimation_2() { playSkill("skill_2"); }

void Boss4001::shootBullet() {
    switch (currentSkill().skill) {
    case 1: shootBullet_1(); break;
    case 2: shootBullet_2(); break;
    case 3: shootBullet_3(); break;
    case 4: shootBullet_4(); break;
    case 5:
        ghostShotCount = 0;
        schedule([this](float dt) { shootBullet_5(dt); }, 0.2f, kGhostKey);
        break;
    default: break;
    }
}

// `rotation` turns the picture clockwise, `heading` is the flight angle counterclockwise from the
// right. Callers keep heading = -90 - rotation, so a picture turned by 15 flies at -105, down and
// to the left.
void Boss4001::fireFanShot(eng::Vec2 at, float rotation, float heading) {
    auto shot = Bullet::create(4001, 0);
    if (!shot) return;
    shot->setParticles("particles/boss_4001_effect.plist");
    shot->setPosition(at);
    shot->setRotation(rotation);
    shot->setBulletMoveSpeed(headingVelocity(heading, kShotSpeed));
    if (FightField* layer = field()) layer->addEnemyBullet(shot);
}

// The fan leans towards the middle of the screen. At x 200 she is 160 left of it, so the rotations
// are 0, -15, -30 and the headings -90, -75, -60; within 75 px of the middle the headings are
// -105, -90, -75.
void Boss4001::shootBullet_1() {
    const eng::Vec2 pos = getPosition();
    const float d = pos.x - 360.0f;
    float turn = 0.0f, first = 15.0f;
    if (d < -75) {
        turn = -15.0f;
        first = 0.0f;
    } else if (d > 75) {
        turn = 15.0f;
        first = 30.0f;
    }
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        eng::Vec2 at{pos.x - 60 + 60 * fi, std::trunc(pos.y - (i == 1 ? 180.0f : 140.0f))};
        // The launch points lean with the fan: a turn is clockwise on screen.
        at = Bullet::getRotatePosition(at, pos, eng::degToRad(-turn));
        const float rotation = first - 15 * fi;
        fireFanShot(at, rotation, -90.0f - rotation);
    }
}

void Boss4001::shootBullet_2() {
    const eng::Vec2 pos = getPosition();
    const float d = pos.x - 360.0f;
    // Five shots 15 degrees apart: k 15 gives headings -105 to -45 from the left side, 30 gives
    // -120 to -60 near the middle, 45 gives -135 to -75 from the right.
    const float k = d < -75 ? 15.0f : (d > 75 ? 45.0f : 30.0f);
    for (int i = 0; i < 5; ++i) {
        const float h = -90.0f - k + 15.0f * static_cast<float>(i);
        const eng::Vec2 at = Bullet::getRotatePosition({pos.x, pos.y - 180}, pos, eng::degToRad(h + 90.0f));
        fireFanShot(at, -90.0f - h, h);
    }
}

void Boss4001::shootBullet_3() {
    const eng::Vec2 pos = getPosition();
    // The offsets form a V with its tip on the fourth shot, which heads straight down; the outer
    // two leave at -135 and -45. This fan ignores her side of the screen.
    const float drop[7] = {120, 140, 160, 180, 160, 140, 120};
    for (int i = 0; i < 7; ++i) {
        const float fi = static_cast<float>(i);
        fireFanShot({pos.x - 90 + 30 * fi, std::trunc(pos.y - drop[i])}, 45 - 15 * fi, -135 + 15 * fi);
    }
}

void Boss4001::shootBullet_4() {
    FightField* layer = field();
    auto shot = Bullet::create(4001, 1);
    if (!shot || !layer) return;
    shot->setPosition(getPositionX(), getPositionY() - 50);
    layer->addEnemyBullet(shot);
    shot->preciseShoot(layer->getPrincessPos(), 15.0f);
}

void Boss4001::shootBullet_5(float) {
    FightField* layer = field();
    const int c = ghostShotCount;
    auto ghost = [&](float rotation, float step) {
        auto shot = GhostBullet::create();
        if (!shot || !layer) return;
        shot->setPosition(getPosition());
        shot->setRotation(rotation);
        layer->addEnemyBullet(shot);
        shot->setBulletCurveStep(step);
    };
    // Ticks 0, 4 and 8 fire mirrored pairs: rotations 75, 60, 45 with curve steps 0.025, 0.03,
    // 0.035. Tick 8 adds a second pair at 75, making eight ghosts in all.
    if (c < 10 && c % 4 == 0) {
        const float q = static_cast<float>(c / 4);
        ghost(75 - 15 * q, 0.025f + 0.005f * q);
        ghost(-(75 - 15 * q), -(0.025f + 0.005f * q));
        if (c == 8) {
            ghost(75, 0.025f);
            ghost(-75, -0.025f);
        }
    }
    ghostShotCount = c + 1;
    // The later ticks fire nothing but keep her in place: at 0.2 s each, twenty ticks hold the
    // skill for about four seconds.
    if (ghostShotCount >= 20) {
        endSpiral();
        resetBossSkillData();
    }
}

bool Boss4001::isGhostSpiralRunning() const { return isScheduled(kGhostKey); }

void Boss4001::endSpiral() {
    removeChildByTag(kSpiralDownTag);
    removeChildByTag(kSpiralUpTag);
    unschedule(kGhostKey);
}

int Boss4001::beHit(int damage, bool withSound) {
    if (isDie) return 0;
    if (!takeHit(damage, withSound)) return hp;
    isDie = true;
    unscheduleUpdate();
    if (skeleton) {
        actorfigure::clearTracks(*skeleton);
        if (auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get())) figure->setToSetupPose();
    }
    // A spiral may be running; left scheduled, it would go on launching ghosts after her defeat.
    endSpiral();
    if (!isGuide) {
        removeHpFrame();
        stopHpBarStep();
        playBossDieEffect();
        return 0;
    }
    if (skeleton) actorfigure::play(*skeleton, "idle", true);
    if (FightField* layer = field()) layer->removeAllEnemyBullet();
    eng::NotificationCenter::getInstance().post(ev::kGuideStop);
    // The sign is set towards the middle whichever way she was patrolling: at x 200 a speed of -3
    // becomes 3.
    moveSpeed = getPositionX() <= 360 ? std::abs(moveSpeed) : -std::abs(moveSpeed);
    if (moveSpeed == 0) moveSpeed = getPositionX() <= 360 ? 1 : -1;  // she must reach the middle
    // Hidden, not removed: the bar step still runs in this branch and goes on placing the frame.
    if (hpFrame) hpFrame->setVisible(false);
    schedule([this](float dt) { moveBossToMiddle(dt); }, 0.0f, kMiddleKey);
    return 0;
}

void Boss4001::moveBossToMiddle(float) {
    setPositionX(getPositionX() + static_cast<float>(moveSpeed));
    if (std::fabs(getPositionX() - 360.0f) >= 15.0f) return;
    unschedule(kMiddleKey);
    showBossDieGuide();
}

void Boss4001::showBossDieGuide() { eng::NotificationCenter::getInstance().post(ev::kShowBossDieGuide); }

void Boss4001::setIsGuide() {
    // From here both table getters return the guide tables. The share below is taken from the
    // current maxHp, so this must be called just once: 1000 points become 333, and a second call
    // would leave 111.
    isGuide = true;
    // A first-time player meets her with a level-1 heroine's single stream:
    // a third of the queen's hit points keeps the fight to about half a minute.
    setBossHp(maxHp * kGuideHpShare);
    // A tutorial boss hands over to the tutorial instead of dropping loot.
    dropIds.clear();
    dropCounts.clear();
    // She stays on screen until this message arrives; bossMoveOut removes the observer first, so
    // one message starts one exit.
    eng::NotificationCenter::getInstance().addObserver(this, ev::kBossMoveOut, [this](const eng::Payload&) { bossMoveOut(); });
}

void Boss4001::bossMoveOut() {
    eng::NotificationCenter::getInstance().removeObserver(this, ev::kBossMoveOut);
    if (skeleton) actorfigure::clearTracks(*skeleton);
    auto leave = actorfigure::make(GameSkeletonCache::getInstance()->getBossGuideDieData(), "animation", false);
    addChild(leave);
    bool done = false;
    actorfigure::onComplete(*leave, [this, done](std::string_view) mutable {
        if (done) return;
        done = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::CallFunc::create([this] {
            if (FightField* layer = field()) {
                layer->removeBoss(this);
            } else {
                removeFromParent();
            }
            // Goes through the singleton and uses no member, because the removal above may have
            // released the boss.
            eng::NotificationCenter::getInstance().post(ev::kShowFightOverTalk);
        })));
    });
}
