#pragma once
// Pet 2004's homing missile: turns at most 0.05 rad a frame towards its
// enemy and flies 10 px a frame; without a target it keeps its heading.

#include <memory>

#include "game/actors/bullet/Bullet.h"

class Enemy;

class TraceBullet : public Bullet {
public:
    static std::shared_ptr<TraceBullet> create();
    bool init();

    // The enemy it hunts (null: none). The enemy is told separately.
    void setTarget(Enemy* enemy);
    Enemy* getTarget() const;
    float getHeading() const { return heading_; }
    // Starts the homing flight.
    void startTrace();

    void update(float dt) override;
    void playBoomEffect() override;
    // Its enemy forgets it.
    void notificEnemy() override;

private:
    std::weak_ptr<eng::Node> target_;
    float heading_ = eng::kPi / 2;  // straight up
};
