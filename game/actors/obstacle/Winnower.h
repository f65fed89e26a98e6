#pragma once
// A rotating bladed wheel, tested against the heroine with three rotated
// boxes. The face the fight layer relies on.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/fight/MyOBB.h"

class Winnower : public eng::Node {
public:
    // Null until blades are built (unknown ids make none).
    static std::shared_ptr<Winnower> create(int winnowerId);

    int getWinnowerId() const { return winnowerId; }
    virtual void setRotateSpeed(int /*speed*/) {}
    // The three blade quadrilaterals in world space.
    virtual std::vector<std::array<eng::Vec2, 4>> getWinnowerData() { return {}; }
    MyOBB& getWinnowerObb() { return obb; }
    virtual eng::Rect getWinnowerRect() { return {}; }
    virtual void playBoom() { removeFromParent(); }
    virtual void stopMove() { pause(); }
    virtual void startMove() { resume(); }

protected:
    int winnowerId = 0;
    MyOBB obb;
};
