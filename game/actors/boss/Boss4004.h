#pragma once
// The wind boss: patrols between x 150 and 570 and, on her skill table,
// releases pairs of weaving wind bullets and volleys of aimed shots.

#include "game/actors/boss/Boss.h"

class Boss4004 : public Boss {
public:
    bool initWithId(int id) override;
    void update(float dt) override;
    int beHit(int damage, bool withSound) override;
    void setBossRect() override;
    void setMainBone() override;
    void setHpBarPosition(float dt) override;
    std::vector<eng::Vec2> getBossRectData() override;
    std::vector<eng::Vec2> getBossHitRoleRectData() override;
    std::span<const Skill> openingTable() const override;
    std::span<const Skill> loopTable() const override;

    void playSkillAnimation();
    void shootBullet();
    // Two wind bullets that weave towards each other, reversing n - 1 times.
    void shootWindBullet(int n);
    void shootBullet_4();
    void shootBullet_5();

protected:
    eng::Vec2 shotBoxCentre() override;
    eng::Vec2 touchBoxCentre() override;

private:
    void aimedVolley(std::initializer_list<float> offsets);
};
