#pragma once
// The falling stone (3019): a warning shows its lane first, then it falls.
// Shots cannot hurt it; the fight layer destroys it when a shielded or
// invulnerable heroine rams it or a skill sweeps the screen.

#include "game/actors/enemy/Enemy.h"

class Enemy3019 : public Enemy {
public:
    bool initWithId(int enemyId) override;
    // Only stores the speed: the stone waits for its warning.
    void setEnemyMoveSpeed(int speed) override;
    void stopMove() override;
    void startMove() override;
    void playBoom() override;

    bool getIsWarning() const { return isWarning; }
    static constexpr int kEffectTag = 9999;

private:
    void warningOver();

    std::shared_ptr<eng::Node> stonePicture;
    std::shared_ptr<eng::Node> warningSkeleton;
    bool isWarning = false;
};
