#pragma once
// Pet 2003's bomb: flies on its own velocity and bursts by itself once it
// climbs to y 800, hurting every enemy in a 200 x 200 area.

#include "game/actors/bullet/Bullet.h"

class PetBoomBullet : public Bullet {
public:
    static std::shared_ptr<PetBoomBullet> create();
    bool init();

    void setMoveSpeed(eng::Vec2 velocity);
    // The blast's damage; also its damage as an ordinary shot (bosses).
    void setBoomBulletAttack(int attack) {
        boomAttack_ = attack;
        bulletAttack_ = attack;
    }
    int getBoomBulletAttack() const { return boomAttack_; }
    // The area its blast hurts.
    eng::Rect getBoomBulletAttackRect() const;

    void update(float dt) override;
    void playBoomEffect() override;

private:
    int boomAttack_ = 0;
    eng::Vec2 velocity_;
};
