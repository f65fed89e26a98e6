#pragma once
// A gun block: it scrolls with the field, keeps its barrel on the heroine
// and fires along the barrel at a speed that follows the scroll.

#include <memory>

#include "game/actors/obstacle/Obstacle.h"

class Turret : public Obstacle {
public:
    Turret();
    void setRole(std::shared_ptr<Princess> heroine) override;
    void shootBullet(float dt);
    void beDestory() override;
    void update(float dt) override;
    float getBarrelRotation() const;

private:
    std::weak_ptr<Princess> role;
    std::shared_ptr<eng::Node> barrel;
};
