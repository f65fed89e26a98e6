#pragma once
// The large opponent of a boss level. The face the fight layer relies on;
// the five kinds carry their own patrols and skills.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/fight/MyOBB.h"

class Boss : public eng::Node {
public:
    int getBossId() const { return bossId; }
    virtual eng::Rect getBossRect() { return {}; }
    virtual eng::Rect getBossHitRoleRect() { return {}; }
    virtual int beHit(int /*damage*/, bool /*withSound*/) { return 0; }
    virtual void stopMove() { pause(); }
    virtual void startMove() { resume(); }
    virtual void setIsGuide() {}
    virtual void moveBossIn() {}
    bool isBossDie() const { return isDie; }
    bool isHitEnable() const { return hitEnable; }
    void setHitEnable(bool enable) { hitEnable = enable; }
    virtual bool isAttackOver() const { return true; }

protected:
    int bossId = 0;
    bool isDie = false;
    bool hitEnable = true;
};

namespace BossFactory {
// Null for an id the factory does not make.
std::shared_ptr<Boss> createBoss(int id);
}

// The beams a boss registers with the fight layer while they can hurt.
class BossLight : public eng::Node {
public:
    virtual std::array<eng::Vec2, 4> getLightData() { return {}; }
    MyOBB& getLightObb() { return obb; }

private:
    MyOBB obb;
};

class BossFire : public eng::Node {
public:
    virtual std::array<eng::Vec2, 4> getFireData() { return {}; }
    MyOBB& getFireObb() { return obb; }

private:
    MyOBB obb;
};
