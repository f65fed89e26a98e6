#pragma once
// A rotating bladed wheel: it scrolls with the field, turns at the speed
// the script gives and is tested against the heroine with the rotated
// boxes of its three blades.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/fight/MyOBB.h"

class Winnower : public eng::Node {
public:
    // Null for ids without blade corners (only 5101 and 5102 have them).
    static std::shared_ptr<Winnower> create(int winnowerId);
    explicit Winnower(int winnowerId);

    int getWinnowerId() const { return winnowerId; }
    // Degrees per second, forever.
    void setRotateSpeed(int degreesPerSecond);
    // The three blade quadrilaterals in the fight layer's space.
    std::vector<std::array<eng::Vec2, 4>> getWinnowerData();
    MyOBB& getWinnowerObb() { return obb; }
    eng::Rect getWinnowerRect();
    void playBoom();
    void stopMove();
    void startMove();
    void update(float dt) override;

private:
    int winnowerId = 0;
    std::shared_ptr<eng::Node> layout;
    std::vector<eng::Node*> blades;
    std::vector<std::array<eng::Vec2, 4>> bladeBoxes;
    MyOBB obb;
    eng::Rect rect;
};
