#pragma once
// An enemy's bomb: falls straight and bursts by itself at y 300 with a
// 200 x 200 blast that hurts the heroine if she is inside.

#include "game/actors/bullet/Bullet.h"

class EnemyBoomBullet : public Bullet {
public:
    static std::shared_ptr<EnemyBoomBullet> create(int kind, int level);

    void update(float dt) override;
    void playBoomEffect() override;
};
