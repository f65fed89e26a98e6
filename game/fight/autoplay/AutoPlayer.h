#pragma once
// The built-in player: it holds one finger on the screen and drags the
// heroine through the same touch path a person uses. Each frame it scores a
// grid of places near her (shots and bodies about to arrive count against a
// place; being under an enemy and near a pickup count for it) and moves the
// finger towards the best one. It reads the field and never changes it, and
// it draws nothing random, so a seed replays the same run.

#include <memory>
#include <unordered_map>
#include <vector>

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
    // Something that can hurt her, with its box and its motion per frame.
    struct Threat {
        eng::Vec2 pos;
        eng::Vec2 velocity;
        eng::Vec2 half;     // half the box, her own half included
        float burstY;       // bombs burst when they fall to this height; < 0 none
        int horizon;        // frames ahead worth looking
    };
    void gatherThreats();
    eng::Vec2 velocityOf(const eng::Node* node, eng::Vec2 fallback) const;
    // Whether `t` overlaps her standing at `place` `frame` frames from now.
    bool hits(const Threat& t, eng::Vec2 place, int frame) const;
    // Threats at `place` from `fromFrame` on; and on the way there first.
    float danger(eng::Vec2 place, int fromFrame = 0) const;
    float pathDanger(eng::Vec2 from, eng::Vec2 to) const;
    float appeal(eng::Vec2 place) const;
    void dragTo(eng::Vec2 target);

    std::weak_ptr<FightLayer> layer;
    // Last frame's positions, to see how things really move (lookups only,
    // never walked, so the choice does not depend on the map's order).
    std::unordered_map<const eng::Node*, eng::Vec2> lastSeen, seenNow;
    std::vector<Threat> threats;
    eng::Vec2 finger{360, 200};
    bool fingerDown = false;
    eng::Vec2 goal{360, 250};
};
