#pragma once
// Pet 2001's lightning beam: a picture stretched from the pet to what it
// strikes, following both until its 0.375 s animation ends. The damage is
// dealt by the fight layer when the beam is made.

#include <memory>

#include "engine/scene/Node.h"

class Enemy;

class LightBullet : public eng::Node {
public:
    static std::shared_ptr<LightBullet> create();
    bool init();
    ~LightBullet() override;

    void setEnemyTarget(eng::Node* pet, Enemy* enemy);
    void setBossTarget(eng::Node* pet, eng::Node* boss);
    void setLightBulletAttack(int attack) { attack_ = attack; }
    int getLightBulletAttack() const { return attack_; }
    // Whether the beam still follows its pet and target.
    bool isFollowing() const { return isUpdateScheduled(); }

    void update(float dt) override;
    void onExit() override;

private:
    void enemyDie(eng::Node* enemy);

    std::weak_ptr<eng::Node> pet_;
    std::weak_ptr<eng::Node> enemy_;
    std::weak_ptr<eng::Node> boss_;
    int attack_ = 0;
    std::shared_ptr<eng::Node> picture_;
};
