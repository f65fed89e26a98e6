#pragma once
// The splitting boss: dives at the heroine every 2 seconds, fires a
// spinning aimed shot every third dive, and when killed splits into two
// smaller copies, twice (seven kills in all).

#include "game/actors/boss/Boss.h"

class Boss4002 : public Boss {
public:
    bool initWithId(int id) override;

    void update(float dt) override;
    int beHit(int damage, bool withSound) override;
    void playBossDieEffect() override;
    void stopMove() override;
    void startMove() override;
    void setBossRect() override;
    std::vector<eng::Vec2> getBossRectData() override;
    std::vector<eng::Vec2> getBossHitRoleRectData() override;

    // Splits a slime king goes through: each split doubles the bodies, and
    // every last body drops the boss's whole prize.
    static constexpr int kFissions = 2;

    void bossFission();
    void setFissionCount(int n) { fissionCount = n; }
    int getFissionCount() const { return fissionCount; }
    int getDiveCount() const { return diveCount; }

private:
    void dive();
    void diveEnd();

    int fissionCount = kFissions;
    int diveCount = 0;
};
