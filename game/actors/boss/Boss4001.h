#pragma once
// The ghost queen: patrols the top of the screen and, on her skill table,
// fires fans, an aimed shot and a ghost spiral from the middle. In the
// tutorial level she follows gentler tables and, instead of dying, walks
// to the middle and hands over to the tutorial.

#include "game/actors/boss/Boss.h"

class Boss4001 : public Boss {
public:
    ~Boss4001() override;
    bool initWithId(int id) override;

    void update(float dt) override;
    int beHit(int damage, bool withSound) override;
    void setBossRect() override;
    void setMainBone() override;
    void setHpBarPosition(float dt) override;
    void setIsGuide() override;
    std::vector<eng::Vec2> getBossRectData() override;
    std::vector<eng::Vec2> getBossHitRoleRectData() override;
    std::span<const Skill> openingTable() const override;
    std::span<const Skill> loopTable() const override;

    void bossMoveOut();
    void showBossDieGuide();
    void moveBossToMiddle(float dt);
    // Skill 5 starts only within 3 px of the middle.
    bool checkShootMiddleBullet() const;
    void playSkillAnimation_1();
    void playSkillAnimation_2();
    // Fires the pattern of the current table entry's skill.
    void shootBullet();
    void shootBullet_1();
    void shootBullet_2();
    void shootBullet_3();
    void shootBullet_4();
    void shootBullet_5(float dt);

    bool getIsGuide() const { return isGuide; }
    // The tutorial queen's share of the table's hit points.
    static constexpr float kGuideHpShare = 1.0f / 3.0f;
    int getGhostShotCount() const { return ghostShotCount; }
    bool isGhostSpiralRunning() const;

protected:
    eng::Vec2 shotBoxCentre() override;
    eng::Vec2 touchBoxCentre() override;

private:
    void fireFanShot(eng::Vec2 at, float rotation, float heading);
    void endSpiral();

    int ghostShotCount = 0;
    bool isGuide = false;
};
