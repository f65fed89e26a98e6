#pragma once
// The fire boss: patrols between x 150 and 570 and, on her skill table,
// breathes a column of fire straight down, sweeps it sideways, drops lines
// of fast shots and throws aimed fireballs.

#include "game/actors/boss/Boss.h"

class Boss4003 : public Boss {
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
    void playSkillAnimation_1();
    void playSkillAnimation_2();
    void playSkillAnimation_3();
    void playSkillAnimation_4();
    void playSkillAnimation_5();
    void shootFireBullet(float dt);
    // One skeleton event of the running skill, by its integer value.
    void skillEvent(int value);

    BossFire* getFire() const { return fire.get(); }
    bool isSkillIdle() const { return skillIdle; }
    int getRunningSkill() const { return runningSkill; }

protected:
    eng::Vec2 shotBoxCentre() override;
    eng::Vec2 touchBoxCentre() override;

private:
    void makeFire();
    void dropFire();
    void endSkill();
    void setTimeScale(float scale);
    void fallingShots(std::initializer_list<float> offsets);

    std::shared_ptr<BossFire> fire;
    int fireShotCount = 0;
    std::string shotBone;
    bool skillIdle = true;
    int runningSkill = 0;
    float sweepFromX = 0.0f;
};
