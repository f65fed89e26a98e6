/*
 * Carries a swaying shot through its flight one frame at a time. The shown state is position,
 * heading, curve step and turns left: bullets::windStep takes these four and returns the next
 * four, and update stores them before testing the bounds.
 */
#include "game/actors/bullet/WindBullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/bullet/BulletRules.h"

std::shared_ptr<WindBullet> WindBullet::create() {
    auto wind = eng::make<WindBullet>();
    if (!wind->init()) return nullptr;
    return wind;
}

bool WindBullet::init() {
    bulletId_ = 4004;
    size_ = {150, 150};
    rect_ = {0, 0, 150, 150};
    setPicture("effect/wind_bullet_0.png");
    actorart::playFrames(*picture_, "effect/wind_bullet_%d.png", 0, 6, actorart::kFrameDelay, true);
    return true;
}

void WindBullet::setTurnTimes(int turns, float step) {
    turnsLeft_ = turns;
    curveStep_ = step;
    startFlight();
}

// The frame time is ignored, so the path depends on the number of frames and not on seconds.
void WindBullet::update(float) {
    bullets::WindState s = bullets::windStep({getPosition(), heading_, curveStep_, turnsLeft_});
    setPosition(s.pos);
    heading_ = s.heading;
    curveStep_ = s.step;
    turnsLeft_ = s.turnsLeft;
    if (bullets::windOutOfBounds(s.pos)) leaveField();
}
