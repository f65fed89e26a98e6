/*
 * Flies a bomb by its own velocity until it crosses a side or reaches the burst height. There it
 * stops and hands itself to the fight layer.
 */
#include "game/actors/bullet/PetBoomBullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/BulletRules.h"

std::shared_ptr<PetBoomBullet> PetBoomBullet::create() {
    auto bomb = eng::make<PetBoomBullet>();
    if (!bomb->init()) return nullptr;
    return bomb;
}

bool PetBoomBullet::init() {
    bulletId_ = 2003;
    setPicture("bullet/bullet_2003_0.png");
    return true;
}

void PetBoomBullet::setMoveSpeed(eng::Vec2 velocity) {
    velocity_ = velocity;
    startFlight();
}

eng::Rect PetBoomBullet::getBoomBulletAttackRect() const {
    eng::Vec2 p = getPosition();
    // A bomb at {300, 800} covers x 200 to 400 and y 700 to 900.
    return {p.x - 100, p.y - 100, 200, 200};
}

void PetBoomBullet::update(float) {
    setPosition(getPosition() + velocity_);
    eng::Vec2 p = getPosition();
    // The sides come first, so a bomb past an edge leaves without a blast even at burst height.
    if (p.x < 0 || p.x > 720) {
        leaveField();
    } else if (p.y >= bullets::kPetBombBurstY) {
        stopMove();
        flying_ = false;
        if (FightField* layer = field()) {
            layer->petBulletBoom(this);
        } else {
            // Without a field only the burst is shown.
            playBoomEffect();
        }
    }
}

void PetBoomBullet::playBoomEffect() {
    stopMove();
    flying_ = false;
    burstThenRemove("effect/bullet_2003_boom_%d.png", 5, false);
}
