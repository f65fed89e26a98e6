#pragma once
// The last boss: patrols between x 100 and 620, sweeps a petrifying beam
// across the screen, drops walls of poison, and launches fans of timed
// bombs at the heroine.

#include "game/actors/boss/Boss.h"

class Boss4005 : public Boss {
public:
    bool initWithId(int id) override;
    void update(float dt) override;
    int beHit(int damage, bool withSound) override;
    void stopMove() override;
    void startMove() override;
    void setBossRect() override;
    void setMainBone() override;
    void setHpBarPosition(float dt) override;
    std::vector<eng::Vec2> getBossRectData() override;
    std::vector<eng::Vec2> getBossHitRoleRectData() override;
    std::span<const Skill> openingTable() const override;
    std::span<const Skill> loopTable() const override;

    void releaseSkill(int n);
    void playSkillAnimation_1(int n);
    void playSkillAnimation_2();
    void showLight();
    void removeBossLight();
    void shootBullet(int n);
    void shootBullet_2();
    void shootBullet_3();
    void shootBullet_4();
    void shootBullet_5();

    BossLight* getLight() const { return light.get(); }
    bool isSkillIdle() const { return skillIdle; }

protected:
    eng::Vec2 shotBoxCentre() override;
    eng::Vec2 touchBoxCentre() override;

private:
    void bombFan(std::initializer_list<float> angles);
    void dropLight();

    std::shared_ptr<BossLight> light;
    std::string beamBone;
    bool skillIdle = true;
};
