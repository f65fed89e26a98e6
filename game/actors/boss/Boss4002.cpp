/*
 * Runs a boss that dives at fixed intervals and splits instead of dying until its splits are used
 * up. update counts to a dive, dive stops the per-frame step, and diveEnd starts it again. When
 * the hit points run out, beHit either plays the splitting animation, whose end calls bossFission
 * to shrink this half and add a twin, or starts the death effect. hitEnable is off during a dive
 * and during a split, which keeps the two apart.
 */
#include "game/actors/boss/Boss4002.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"

namespace {
constexpr float kDiveEvery = 2.0f;
constexpr float kDiveDepth = 850.0f;
constexpr float kDiveHalf = 0.8f;
constexpr int kBoomFrames = 7;
// The health bar at 0.6 of its 424 px: 254 px, inside the 290 px each boss is given.
constexpr float kHpBarScale = 0.6f;
}  // namespace

bool Boss4002::initWithId(int id) {
    if (!Boss::initWithId(id)) return false;
    fissionCount = kFissions;
    diveCount = 0;
    actorfigure::onComplete(*skeleton, [this](std::string_view animation) {
        if (animation == "skill" && !isDie) bossFission();
    });
    return true;
}

void Boss4002::setBossRect() {
    // The boxes are in world units, so the node's scale is worked in by hand: at 0.7 the shot box
    // is 112 x 42. Call this again after each change of scale.
    const float s = getScale();
    bodySize = {160 * s, 60 * s};
    bossRect.size = bodySize;
    touchSize = {160 * s, 160 * s};
    touchRect.size = touchSize;
    if (hpFrame) {
        hpFrame->setPositionY(-120);
        // Narrower than the room setBossPos gives each half, so the halves'
        // bars never run into each other.
        hpFrame->setScale(kHpBarScale);
    }
}

std::vector<eng::Vec2> Boss4002::getBossRectData() { return corners(getPosition(), bossRect.size); }

std::vector<eng::Vec2> Boss4002::getBossHitRoleRectData() { return corners(getPosition(), touchSize); }

void Boss4002::update(float dt) {
    skillTimer += dt;
    if (skillTimer >= kDiveEvery) dive();
}

// With 0.8 s each way and the timer cleared at the end, a dive starts about every 3.6 s.
void Boss4002::dive() {
    hitEnable = false;
    attackOver = false;
    unscheduleUpdate();
    runAction(eng::Sequence::create(eng::MoveBy::create(kDiveHalf, {0, -kDiveDepth}),
                                    eng::MoveBy::create(kDiveHalf, {0, kDiveDepth}),
                                    eng::CallFunc::create([this] { diveEnd(); })));
}

void Boss4002::diveEnd() {
    attackOver = true;
    hitEnable = true;
    skillTimer = 0.0f;
    // The step must restart ahead of the early return, or the first dive would be the last.
    scheduleUpdate();
    if (++diveCount < 3) return;
    diveCount = 0;
    FightField* layer = field();
    auto shot = Bullet::create(4002, 0);
    if (!shot || !layer) return;
    shot->setPosition(getPosition());
    shot->setScale(getScale());
    layer->addEnemyBullet(shot);
    shot->preciseShoot(layer->getPrincessPos(), 15.0f);
    shot->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 1080.0f)));
}

int Boss4002::beHit(int damage, bool withSound) {
    // Diving, splitting and entering it cannot be hurt: those shots are spent.
    if (!hitEnable || isDie) return hp;
    if (!takeHit(damage, withSound)) return hp;
    if (fissionCount < 1) {
        playBossDieEffect();
        isDie = true;
        unscheduleUpdate();
        removeHpFrame();
        stopHpBarStep();
        if (FightField* layer = field()) {
            // List only: the node stays on screen for its effect while the remaining bosses are
            // placed anew.
            layer->removeBossFromArr(this);
            layer->setBossPos();
        }
        return 0;
    }
    unscheduleUpdate();
    // Hits are refused until bossFission, since the hit points are already used up.
    hitEnable = false;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, "skill", false);
    actorfigure::queue(*skeleton, "idle", true);
    return 0;
}

void Boss4002::bossFission() {
    // Lowered before the twin copies it, so both halves have the same number of splits left.
    fissionCount -= 1;
    hitEnable = true;
    setScale(getScale() * 0.7f);
    setBossHp(maxHp * 0.8f);
    setBossRect();
    updateHpBar();

    auto twin = eng::make<Boss4002>();
    // initWithId resets hit points, splits and drop, so the values for the twin are set after it;
    // setBossRect runs again because its first run saw the unshrunk scale.
    if (twin->initWithId(bossId)) {
        twin->setPosition(getPosition());
        twin->setHitEnable(true);
        twin->setBossHp(maxHp * 0.8f);
        twin->setScale(getScale());
        twin->setFissionCount(fissionCount);
        twin->setBossRect();
        twin->setDropData(dropIds, dropCounts);
    } else {
        twin.reset();
    }
    FightField* layer = field();
    if (!layer) {
        scheduleUpdate();
        return;
    }
    if (twin) layer->addBoss(layer->getBossIndex(this) + 1, twin);
    layer->setBossPos();
}

void Boss4002::playBossDieEffect() {
    if (skeleton) {
        skeleton->removeFromParent();
        skeleton.reset();
    }
    auto boom = actorart::picture("effect/enemy_boom_0.png");
    addChild(boom);
    // The scale is set outright, so the blast has the same size for a whole boss and for a small
    // half.
    setScale(2.0f);
    actorart::playFrames(*boom, "effect/enemy_boom_%d.png", 0, kBoomFrames, actorart::kFrameDelay, false);
    runAction(eng::Sequence::create(eng::DelayTime::create(kBoomFrames * actorart::kFrameDelay),
                                    eng::CallFunc::create([this] {
                                        dropWithin(150, 80);
                                        if (FightField* layer = field()) {
                                            layer->removeBoss(this);
                                        } else {
                                            removeFromParent();
                                        }
                                    })));
}

// The dive is an action, which the base version would leave running, as it halts only the
// per-frame step and the skeleton; so the whole node is paused.
void Boss4002::stopMove() { pause(); }

void Boss4002::startMove() { resume(); }
