#pragma once
// The hazards a boss lays on the field: 4003's flame column and 4005's
// petrifying beam. Each hangs below its own origin, turns with it, and is
// tested against the heroine by the fight layer while it is registered.

#include <array>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/fight/MyOBB.h"

class BossFire : public eng::Node {
public:
    static std::shared_ptr<BossFire> create();
    bool init();
    // The column's four corners in world space: 80 x 900 below the origin.
    virtual std::array<eng::Vec2, 4> getFireData();
    MyOBB& getFireObb() { return fireObb; }

private:
    std::array<eng::Vec2, 4> fireCorners{};
    MyOBB fireObb;
};

class BossLight : public eng::Node {
public:
    static std::shared_ptr<BossLight> create();
    bool init();
    // The beam's four corners in world space: 40 x 1200 below the origin.
    virtual std::array<eng::Vec2, 4> getLightData();
    MyOBB& getLightObb() { return lightObb; }

private:
    std::array<eng::Vec2, 4> lightCorners{};
    MyOBB lightObb;
};
