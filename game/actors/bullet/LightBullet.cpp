/*
 * Stretches a beam picture between a pet and its target and poses it anew each frame. create only
 * starts the one-shot animation and the timed removal; setEnemyTarget or setBossTarget must follow
 * to place the beam and start the tracking. An enemy target's death notice stops the tracking,
 * while the removal timer runs on.
 */
#include "game/actors/bullet/LightBullet.h"

#include "engine/events/NotificationCenter.h"
#include "game/actors/ActorArt.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/enemy/Enemy.h"
#include "game/core/GameEvents.h"

namespace {
constexpr int kBeamFrames = 9;
}  // namespace

std::shared_ptr<LightBullet> LightBullet::create() {
    auto beam = eng::make<LightBullet>();
    if (!beam->init()) return nullptr;
    return beam;
}

bool LightBullet::init() {
    // The callback holds a raw this, so onExit has to take the observer off.
    eng::NotificationCenter::getInstance().addObserver(this, ev::kEnemyDie, [this](const eng::Payload& p) {
        enemyDie(p.node());
    });
    picture_ = actorart::picture("bullet/pet_bullet_2001_1.png");
    // Anchored at its bottom centre, the picture turns and stretches about the pet's end.
    picture_->setAnchorPoint({0.5f, 0.0f});
    addChild(picture_);
    actorart::playFrames(*picture_, "bullet/pet_bullet_2001_%d.png", 1, kBeamFrames, actorart::kFrameDelay, false);
    actorart::removeAfter(*this, kBeamFrames * actorart::kFrameDelay);
    return true;
}

LightBullet::~LightBullet() = default;

void LightBullet::setEnemyTarget(eng::Node* pet, Enemy* enemy) {
    // Held weakly, so the beam keeps neither pet nor target alive.
    pet_ = pet ? pet->ptr() : nullptr;
    enemy_ = enemy ? enemy->ptr() : nullptr;
    scheduleUpdate();
    // Pose at once, so the beam is in place before its first scheduled update.
    update(0);
}

void LightBullet::setBossTarget(eng::Node* pet, eng::Node* boss) {
    pet_ = pet ? pet->ptr() : nullptr;
    boss_ = boss ? boss->ptr() : nullptr;
    scheduleUpdate();
    update(0);
}

void LightBullet::update(float) {
    auto pet = pet_.lock();
    if (!pet) return;
    eng::Vec2 from = pet->getPosition();
    eng::Vec2 to;
    if (auto enemy = enemy_.lock()) {
        to = enemy->getPosition();
    } else if (auto boss = boss_.lock()) {
        to = boss->getPosition();
    }
    setPosition(from);
    bullets::BeamPose pose = bullets::beamPose(from, to);
    setRotation(pose.rotation);
    setScaleY(pose.scaleY);
}

void LightBullet::enemyDie(eng::Node* enemy) {
    // The beam then stays in its last pose until its animation time is up.
    if (enemy && enemy == enemy_.lock().get()) unscheduleUpdate();
}

void LightBullet::onExit() {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Node::onExit();
}
