/*
 * Paces a boss from side to side and fires when her attack animation signals it. update picks the
 * moment, playSkillAnimation turns the current table entry into one of two animations, and an
 * event in that animation calls shootBullet, which reads the same entry again to choose the
 * bullets. When the animation completes, the skill data is reset. The entry therefore has to stay
 * current from the start of the animation to its end.
 */
#include "game/actors/boss/Boss4004.h"

#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/WindBullet.h"

namespace {
// The first number of an entry is the attack: 1 to 3 release wind bullets, 4 and 5 aimed volleys.
constexpr Boss::Skill boss_4004_skill_data[9] = {{1, 0}, {4, 2}, {5, 1}, {4, 2}, {5, 2},
                                                 {4, 2}, {2, 2}, {1, 2}, {5, 1}};
constexpr Boss::Skill boss_4004_skill_loop[5] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
}  // namespace

bool Boss4004::initWithId(int id) {
    if (!Boss::initWithId(id)) return false;
    actorfigure::onEvent(*skeleton, [this](std::string_view animation, std::string_view) {
        // The name only shows that an attack is playing. Each event fires once more, so an
        // animation with two events gives two volleys.
        if (!isDie && (animation == "skill_1" || animation == "skill_2")) shootBullet();
    });
    actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
        if (!isDie && (animation == "skill_1" || animation == "skill_2")) resetBossSkillData();
    });
    return true;
}

std::span<const Boss::Skill> Boss4004::openingTable() const { return boss_4004_skill_data; }
std::span<const Boss::Skill> Boss4004::loopTable() const { return boss_4004_skill_loop; }

void Boss4004::setBossRect() {
    bodySize = {150, 50};
    bossRect.size = bodySize;
    touchSize = {180, 180};
    touchRect.size = touchSize;
}

void Boss4004::setMainBone() { mainBone = "Butterfly_head5"; }

void Boss4004::setHpBarPosition(float) {
    // Below the body, clear of the face and the hit flash.
    if (hpFrame) hpFrame->setPositionY(mainBonePosition().y - 180);
}

// Only the height follows the bone; x is her own, so sideways sway of the animation does not shift
// the box.
eng::Vec2 Boss4004::shotBoxCentre() { return {getPositionX(), getPositionY() + mainBonePosition().y}; }

eng::Vec2 Boss4004::touchBoxCentre() { return {getPositionX(), getPositionY() + mainBonePosition().y + 10}; }

std::vector<eng::Vec2> Boss4004::getBossRectData() { return corners(shotBoxCentre(), bossRect.size); }

std::vector<eng::Vec2> Boss4004::getBossHitRoleRectData() { return corners(touchBoxCentre(), touchSize); }

void Boss4004::update(float dt) {
    setPositionX(getPositionX() + static_cast<float>(moveSpeed));
    // Tested after the step, so she turns just outside the limits and the next step brings her
    // back by the same distance.
    if (getPositionX() < 150 || getPositionX() > 570) moveSpeed = -moveSpeed;
    if (skillDue(dt)) playSkillAnimation();
}

void Boss4004::playSkillAnimation() { playSkill(currentSkill().skill < 4 ? "skill_1" : "skill_2"); }

void Boss4004::shootBullet() {
    const int s = currentSkill().skill;
    if (s < 4) {
        shootWindBullet(s);
    } else if (s == 4) {
        shootBullet_4();
    } else {
        shootBullet_5();
    }
}

// The pair starts 70 to each side with mirrored angles, -150 and -30, and turns in opposite
// directions. A higher n means more reversals and a larger step: n = 3 gives 2 reversals with
// steps 0.09 and -0.09, while n = 1 gives none.
void Boss4004::shootWindBullet(int n) {
    FightField* layer = field();
    if (!layer) return;
    for (int i = 0; i < 2; ++i) {
        auto wind = WindBullet::create();
        if (!wind) continue;
        const float fi = static_cast<float>(i);
        wind->setPosition(getPositionX() - 70 + 140 * fi, getPositionY());
        wind->setWindBulletRotate(-150 + 120 * fi);
        layer->addEnemyBullet(wind);
        const float step = 0.03f * static_cast<float>(n);
        wind->setTurnTimes(n - 1, i == 0 ? step : -step);
    }
}

void Boss4004::aimedVolley(std::initializer_list<float> offsets) {
    FightField* layer = field();
    if (!layer) return;
    // Read once for the whole volley, so the shots converge on one point from their different
    // starting places. At x 360, offsets -60 and 60 start them at 300 and 420.
    const eng::Vec2 target = layer->getPrincessPos();
    for (float dx : offsets) {
        auto shot = Bullet::create(4004, 0);
        if (!shot) continue;
        shot->playAnimation(8);
        shot->setPosition(getPositionX() + dx, getPositionY() - 140);
        layer->addEnemyBullet(shot);
        shot->preciseShoot(target, 15.0f);
    }
}

void Boss4004::shootBullet_4() { aimedVolley({-60, 60}); }

void Boss4004::shootBullet_5() { aimedVolley({-60, 60, 180, 300}); }

int Boss4004::beHit(int damage, bool withSound) {
    if (isDie) return 0;
    // takeHit returns false while the boss is to live on, and the remaining hp is passed back; the
    // rest runs once, as isDie stops later hits at the top.
    if (!takeHit(damage, withSound)) return hp;
    unscheduleUpdate();
    isDie = true;
    removeHpFrame();
    stopHpBarStep();
    playBossDieEffect();
    return 0;
}
