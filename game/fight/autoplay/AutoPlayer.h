#pragma once
// The built-in player: it holds one finger on the screen and drags the
// heroine through the same touch path a person uses. Each frame it reads
// the field into a threat model (where every shot, body, blade, barrier and
// beam will be over the next second or two), then weighs places across the
// lower field: a place scores for lining her shots up under something worth
// shooting and for pickups near it, and loses for every threat met on the
// way there or while waiting there, the sooner the worse. The finger moves
// towards the best place no faster than a quick hand. It reads the field
// and never changes it, and it draws nothing random, so a seed replays the
// same run.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/fight/autoplay/ThreatModel.h"

class FightLayer;

class AutoPlayer : public eng::Node {
public:
    static std::shared_ptr<AutoPlayer> create(std::shared_ptr<FightLayer> layer);
    explicit AutoPlayer(std::shared_ptr<FightLayer> layer);

    void update(float dt) override;
    // Where it wants her this frame (tests read it).
    eng::Vec2 getGoal() const { return goal; }
    // The best place for the field as the threat model last saw it.
    eng::Vec2 chooseGoal() const;
    // How often she was hit (shield breaks and deaths), and what hit her last.
    int getHitCount() const { return hitCount; }
    const std::string& getLastHitBy() const { return lastHitBy; }

    // Most a finger moves in one frame (design px).
    static constexpr float kFingerStep = 24.0f;

private:
    // Threat weight of following the straight path from `from` to `to`
    // (then waiting there).
    float pathDanger(eng::Vec2 from, eng::Vec2 to, float step) const;
    float appeal(eng::Vec2 place) const;
    void dragTo(eng::Vec2 target);
    void liftFinger();
    void noteHit(FightLayer& fight);

    std::weak_ptr<FightLayer> layer;
    autoplay::ThreatModel model;
    int frame = 0;
    eng::Vec2 finger{360, 200};
    bool fingerDown = false;
    eng::Vec2 goal{360, 250};
    eng::Vec2 lastPos{360, 200};
    // To notice hits: whether she was dead or shielded last frame.
    bool wasDead = false;
    bool hadShield = false;
    int hitCount = 0;
    std::string lastHitBy;
};
