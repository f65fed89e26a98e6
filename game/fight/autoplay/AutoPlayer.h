#pragma once
// The built-in player: it holds one finger on the screen and drags the
// heroine through the same touch path a person uses. Each frame it scores a
// grid of places near her (shots and bodies about to arrive count against a
// place; being under an enemy and near a pickup count for it) and moves the
// finger towards the best one. It reads the field and never changes it, and
// it draws nothing random, so a seed replays the same run.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class FightLayer;

class AutoPlayer : public eng::Node {
public:
    static std::shared_ptr<AutoPlayer> create(std::shared_ptr<FightLayer> layer);
    explicit AutoPlayer(std::shared_ptr<FightLayer> layer);

    void update(float dt) override;
    // Where it wants her this frame (tests read it).
    eng::Vec2 getGoal() const { return goal; }
    // The best place for the field as it stands.
    eng::Vec2 chooseGoal() const;

private:
    float danger(eng::Vec2 place) const;
    float appeal(eng::Vec2 place) const;
    void dragTo(eng::Vec2 target);

    std::weak_ptr<FightLayer> layer;
    eng::Vec2 finger{360, 200};
    bool fingerDown = false;
    eng::Vec2 goal{360, 250};
};
