/*
 * Carries the shared life of a projectile: set-up picks picture and hit box, a launch call stores
 * a velocity and schedules update, and update steps the position until a bounds test sends the
 * bullet out through the fight layer. Curving runs on a second timer, so it neither needs nor
 * stops the straight flight. A hit ends in playBoomEffect, which halts the flight, plays the burst
 * and removes the node.
 */
#include "game/actors/bullet/Bullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/BulletRules.h"

namespace {
constexpr const char* kCurveKey = "bulletCurve";
}  // namespace

std::shared_ptr<Bullet> Bullet::create(int kind, int level) {
    auto bullet = eng::make<Bullet>();
    if (!bullet->initWithKind(kind, level)) return nullptr;
    return bullet;
}

bool Bullet::initWithKind(int kind, int level) {
    bulletId_ = kind;
    boomFrames_ = 0;
    setPicture(actorart::frameName("bullet/bullet_%d_%d.png", kind, level));
    size_ = kind == bullets::kFirstOpponentKind ? eng::Size{} : bullets::hitSize(kind, level);
    rect_ = {0, 0, size_.width, size_.height};
    return true;
}

void Bullet::setPicture(const std::string& frameName) {
    // The old picture has to come off first, or both would be drawn.
    if (picture_) removeChild(picture_.get());
    picture_ = actorart::picture(frameName);
    addChild(picture_);
}

FightField* Bullet::field() const { return FightField::of(this); }

void Bullet::leaveField() {
    // The layer also keeps the bullet in a list, so the removal goes through it; plain detaching
    // serves only a bullet with no field above it.
    if (FightField* layer = field()) {
        layer->removeBullet(this);
    } else {
        removeFromParent();
    }
}

void Bullet::startFlight() {
    // The flag outlasts stopMove, which is how startMove tells a halted bullet from one that was
    // never launched.
    flying_ = true;
    if (!isUpdateScheduled()) scheduleUpdate();
}

void Bullet::setBulletMoveSpeed(eng::Vec2 speed) {
    moveSpeed_ = speed;
    startFlight();
}

void Bullet::update(float) {
    setPosition(getPosition() + moveSpeed_);
    // Leaving may release the bullet, so nothing that touches its members should follow.
    if (bullets::straightOutOfBounds(getPosition())) leaveField();
}

void Bullet::stopMove() {
    if (isUpdateScheduled()) unscheduleUpdate();
}

void Bullet::startMove() {
    if (flying_ && !isUpdateScheduled()) scheduleUpdate();
}

eng::Rect Bullet::getBulletRect() {
    rect_ = bullets::centredRect(getPosition(), size_);
    return rect_;
}

eng::Rect Bullet::getRoleBulletRect() {
    rect_ = bullets::hangingRect(getPosition(), size_);
    return rect_;
}

void Bullet::preciseShoot(eng::Vec2 target, float speed) {
    bullets::Aim aim = bullets::aimAt(getPosition(), target, speed);
    setRotation(aim.rotation);
    setBulletMoveSpeed(aim.velocity);
}

eng::Vec2 Bullet::getRotatePosition(eng::Vec2 p, eng::Vec2 centre, float angle) {
    return bullets::rotateAbout(p, centre, angle);
}

void Bullet::setBulletCurveStep(float step) {
    curveStep_ = step;
    schedule([this](float) { curveUpdate(); }, 0.0f, kCurveKey);
}

void Bullet::curveUpdate() {
    bullets::CurveState s = bullets::curveStep({getPosition(), getRotation()}, curveStep_);
    setRotation(s.rotation);
    setPosition(s.pos);
    if (bullets::curveOutOfBounds(s.pos)) leaveField();
}

void Bullet::setParticles(const std::string& file) {
    addChild(actorart::particles(file), -1);
}

void Bullet::playAnimation(int frames) {
    if (!picture_ || frames < 1) return;
    actorart::playKindFrames(*picture_, "bullet/bullet_%d_%d.png", bulletId_, 0, frames, actorart::kFrameDelay, true);
}

void Bullet::burstThenRemove(const char* pattern, int count, bool withKind) {
    // The bullet times its own removal so the picture's action never has to
    // reach up and remove its parent.
    picture_->stopAllActions();
    if (withKind) {
        actorart::playKindFrames(*picture_, pattern, bulletId_, 0, count, actorart::kFrameDelay, false);
    } else {
        actorart::playFrames(*picture_, pattern, 0, count, actorart::kFrameDelay, false);
    }
    // The wait matches the clip: a burst of 5 frames is removed after 5 * kFrameDelay.
    actorart::removeAfter(*this, static_cast<float>(count) * actorart::kFrameDelay);
}

void Bullet::playBoomEffect() {
    stopMove();
    // With the flag cleared, a later startMove cannot set a bursting bullet in motion again.
    flying_ = false;
    if (boomFrames_ < 1 || !picture_) {
        removeFromParent();
        return;
    }
    // The burst of these kinds sits high on the bullet's point: 70% of the picture's height lies
    // above it.
    if (bulletId_ < 2000) picture_->setAnchorPoint({0.5f, 0.3f});
    burstThenRemove("effect/bullet_%d_boom_%d.png", boomFrames_, true);
}
