/*
 * Paces a boss who either sweeps a beam or launches poison and bombs. releaseSkill chooses between
 * two animations, whose events call showLight or shootBullet. A shooting attack ends with its
 * animation, but the beam attack ends when the beam's own rotation finishes and calls
 * removeBossLight. skillIdle stays false for the length of either, so startMove can restart the
 * cycle after an interruption.
 */
#include "game/actors/boss/Boss4005.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/PoisonBullet.h"
#include "game/actors/enemy/Enemy3014.h"

namespace {
constexpr Boss::Skill boss_4005_skill_data[9] = {{1, 0}, {4, 2}, {4, 1}, {4, 2}, {2, 2},
                                                 {4, 2}, {2, 2}, {1, 2}, {3, 1}};
constexpr Boss::Skill boss_4005_skill_loop[5] = {{1, 1}, {2, 1}, {1, 1}, {4, 1}, {3, 1}};
constexpr float kSweepSeconds = 4.0f;
// A very high z order, so the beam is drawn over siblings with a lower one.
constexpr int kLightZ = 99999;
}  // namespace

bool Boss4005::initWithId(int id) {
    if (!Boss::initWithId(id)) return false;
    actorfigure::onEvent(*skeleton, [this](std::string_view animation, std::string_view) {
        if (isDie) return;
        if (animation == "skill_1") shootBullet(currentSkill().skill);
        if (animation == "skill_2") showLight();
    });
    actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
        // The beam's animation is left out on purpose: its attack lasts until the sweep is over,
        // however long the animation takes.
        if (isDie || animation != "skill_1") return;
        skillIdle = true;
        resetBossSkillData();
    });
    return true;
}

std::span<const Boss::Skill> Boss4005::openingTable() const { return boss_4005_skill_data; }
std::span<const Boss::Skill> Boss4005::loopTable() const { return boss_4005_skill_loop; }

void Boss4005::setBossRect() {
    bodySize = {100, 50};
    bossRect.size = bodySize;
    touchSize = {150, 280};
    touchRect.size = touchSize;
    if (hpFrame) hpFrame->setPositionY(-170);
}

void Boss4005::setMainBone() {
    mainBone = "sn_xiong";
    beamBone = "sn_ghg";
    light.reset();
    skillIdle = true;
}

// The bar keeps the fixed height set in setBossRect, so this stops the bar step instead of
// following the bone.
void Boss4005::setHpBarPosition(float) { stopHpBarStep(); }

eng::Vec2 Boss4005::shotBoxCentre() { return getPosition() + mainBonePosition() + eng::Vec2{5, 0}; }

eng::Vec2 Boss4005::touchBoxCentre() { return getPosition() + eng::Vec2{0, 30}; }

std::vector<eng::Vec2> Boss4005::getBossRectData() { return corners(shotBoxCentre(), bossRect.size); }

std::vector<eng::Vec2> Boss4005::getBossHitRoleRectData() { return corners(touchBoxCentre(), touchSize); }

void Boss4005::update(float dt) {
    patrol();
    if (skillDue(dt)) releaseSkill(currentSkill().skill);
}

// Attack and animation numbers cross over: attack 1 plays skill_2, the beam, and the others play
// skill_1.
void Boss4005::releaseSkill(int n) {
    if (n == 1) {
        playSkillAnimation_2();
    } else {
        playSkillAnimation_1(n);
    }
}

// The attack number is not needed here, because the animation's event reads it from currentSkill
// when it fires.
void Boss4005::playSkillAnimation_1(int) {
    skillIdle = false;
    playSkill("skill_1");
}

void Boss4005::playSkillAnimation_2() {
    // She has to stand still: the beam is no child of hers and is placed only once, so walking on
    // would leave it behind.
    unscheduleUpdate();
    skillIdle = false;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "skill_2", false);
}

// Builds the beam on the first event; a later event finds it in place and only restarts the sweep
// from its present angle. From -30 to 30 degrees in 4 seconds is 15 degrees a second, with the
// foot of the beam moving from right to left.
void Boss4005::showLight() {
    FightField* layer = field();
    if (!light) {
        light = BossLight::create();
        if (layer) {
            // The field is preferred as the parent; without one the beam still appears beside her
            // but is not registered as a hazard.
            layer->addHazard(light, kLightZ);
        } else if (getParent()) {
            getParent()->addChild(light, kLightZ);
        }
        light->setPosition(getPosition() + bonePosition(beamBone) + eng::Vec2{8, 0});
        light->setRotation(-30.0f);
    }
    light->stopAllActions();
    light->runAction(eng::Sequence::create(eng::RotateTo::create(kSweepSeconds, 30.0f), eng::CallFunc::create([this] {
                                               skillIdle = true;
                                               removeBossLight();
                                           })));
    if (layer) layer->setBossLight(light);
}

// Clean-up only, shared by death and stopMove. Stopping the actions first keeps the sweep's
// closing callback from running later and putting her back to idle.
void Boss4005::dropLight() {
    if (!light) return;
    light->stopAllActions();
    light->removeFromParent();
    light.reset();
    if (FightField* layer = field()) layer->setBossLight(nullptr);
}

// The normal end of the beam attack: unlike dropLight it also returns her to idle and resets the
// skill data.
void Boss4005::removeBossLight() {
    dropLight();
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "idle", true);
    resetBossSkillData();
}

void Boss4005::shootBullet(int n) {
    switch (n) {
    case 2: shootBullet_2(); break;
    case 3: shootBullet_3(); break;
    case 4: shootBullet_4(); break;
    case 5: shootBullet_5(); break;
    default: break;
    }
}

// Fans four shots towards the middle of the screen, 100 apart. At x 200 the rotations are -10,
// -20, -30 and -40, leaning right; at x 500 they are 40, 30, 20 and 10, leaning left; within 75 of
// x 360 they all fall straight down.
void Boss4005::shootBullet_2() {
    FightField* layer = field();
    if (!layer) return;
    const float x = getPositionX(), y = getPositionY();
    const float d = x - 360.0f;
    float r = 0.0f, change = 0.0f;
    if (d < -75) {
        r = -10.0f;
        change = -10.0f;
    } else if (d > 75) {
        r = 40.0f;
        change = -10.0f;
    }
    float h = -90.0f - r;
    for (int k = 0; k < 4; ++k) {
        auto shot = PoisonBullet::create();
        if (shot) {
            shot->setPosition(x - 150 + 100 * static_cast<float>(k), y - 120);
            shot->setRotation(r);
            layer->addEnemyBullet(shot);
            const float a = eng::degToRad(h);
            shot->setMoveSpeed({10 * std::cos(a), 10 * std::sin(a)});
        }
        // Heading and rotation move in opposite directions, which keeps h equal to -90 - r:
        // rotation -20 goes with heading -70. This runs even when a shot could not be created, so
        // the others keep their angles.
        h -= change;
        r += change;
    }
}

// Places the bombs on an arc of radius 150 around her, 0 being straight below and 90 directly to
// her left. Each heads for the same target at speed 10 from its own place, so the fan closes in on
// the heroine.
void Boss4005::bombFan(std::initializer_list<float> angles) {
    FightField* layer = field();
    if (!layer) return;
    const eng::Vec2 centre = getPosition();
    const eng::Vec2 target = layer->getPrincessPos();
    for (float g : angles) {
        auto bomb = Enemy3014::create();
        if (!bomb) continue;
        bomb->setBoomTime(5);
        // A positive angle turns clockwise on screen.
        bomb->setPosition(Enemy::getRotatePosition({centre.x, centre.y - 150}, centre, eng::degToRad(-g)));
        layer->addEnemy(bomb);
        const eng::Vec2 to = target - bomb->getPosition();
        const float a = std::atan2(to.y, to.x);
        bomb->setMoveSpeed({10 * std::cos(a), 10 * std::sin(a)});
    }
}

void Boss4005::shootBullet_3() { bombFan({-45, 0, 45}); }

void Boss4005::shootBullet_4() { bombFan({-90, -45, 0, 45, 90}); }

void Boss4005::shootBullet_5() {
    FightField* layer = field();
    auto shot = PoisonBullet::create();
    if (!layer || !shot) return;
    shot->setPosition(getPositionX(), getPositionY() - 120);
    layer->addEnemyBullet(shot);
    shot->preciseShoot(layer->getPrincessPos(), 15.0f);
}

int Boss4005::beHit(int damage, bool withSound) {
    if (isDie) return 0;
    if (!takeHit(damage, withSound)) return hp;
    unscheduleUpdate();
    isDie = true;
    // The beam hangs in the field and not on her, so it would outlast her if it were not dropped
    // here.
    dropLight();
    removeHpFrame();
    stopHpBarStep();
    playBossDieEffect();
    return 0;
}

void Boss4005::stopMove() {
    pause();
    actorfigure::clearTracks(*skeleton);
    if (auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get())) figure->setToSetupPose();
    unscheduleUpdate();
    // dropLight and not removeBossLight, which would start the idle animation and reset the skill
    // data while she is stopped.
    dropLight();
}

void Boss4005::startMove() {
    resume();
    if (isDie || !hitEnable) return;
    scheduleUpdate();
    actorfigure::play(*skeleton, "idle", true);
    // Still false if an attack was under way when she stopped; that attack is given up and the
    // cycle starts again.
    if (!skillIdle) {
        skillIdle = true;
        resetBossSkillData();
    }
}
