#pragma once
// The built-in player: it holds one finger on the screen and drags the
// heroine through the same touch path a person uses. Each frame it reads
// the field into a threat model (where every shot, body, blade, barrier and
// beam will be over the next second or two), then weighs paths: straight to
// places across the lower field and waiting there, slow drifts (the expert)
// and when cornered, breaking out one way before heading elsewhere. A
// path scores for where it leads (lining her shots up under something worth
// shooting, pickups near it) and loses for every threat met on the way, the
// sooner the worse. The finger follows the best path no faster than a quick
// hand. It reads the field and never changes it, and it draws nothing
// random, so a seed replays the same run.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/devtools/autoplay/Skill.h"
#include "game/devtools/autoplay/ThreatModel.h"

class FightLayer;
class FightScene;

class AutoPlayer : public eng::Node {
public:
    // `skill` defaults to the run's (--autoplay-skill).
    static std::shared_ptr<AutoPlayer> create(std::shared_ptr<FightLayer> layer);
    static std::shared_ptr<AutoPlayer> create(std::shared_ptr<FightLayer> layer, const autoplay::Skill& skill);
    AutoPlayer(std::shared_ptr<FightLayer> layer, const autoplay::Skill& skill);

    void update(float dt) override;
    // Where it wants her next frame: the first step of its chosen path.
    eng::Vec2 getGoal() const { return goal; }
    // Picks the best path for the field as the threat model last saw it and
    // returns its first step.
    eng::Vec2 chooseGoal();
    // How often she was hit (shield breaks and deaths), and what hit her last.
    int getHitCount() const { return hitCount; }
    const std::string& getLastHitBy() const { return lastHitBy; }
    const autoplay::Skill& getSkill() const { return skill; }

    // Most a finger moves in one frame (design px).
    static constexpr float kFingerStep = 24.0f;

private:
    // Where she would be at each coming frame (index 0 = now); past its end
    // she stays at its last place.
    struct Path {
        std::vector<eng::Vec2> at;
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // what it covers
        eng::Vec2 operator[](int frame) const;
        void push(eng::Vec2 p);
    };
    // Straight from `from` to `to` at `step` px a frame, then waiting there.
    static Path straight(eng::Vec2 from, eng::Vec2 to, float step);
    // Two legs: `first` for `frames` frames, then on to `to`.
    static Path dogleg(eng::Vec2 from, eng::Vec2 first, int frames, eng::Vec2 to, float step);
    // Threat weight of following a path.
    float pathDanger(const Path& path) const;
    float appeal(eng::Vec2 place) const;
    // The casual and novice players' turn: what they see, when they decide,
    // where the finger really goes.
    void flyAsPerson(FightLayer& fight);
    void dragTo(eng::Vec2 target);
    void liftFinger();
    void noteHit(FightLayer& fight);

    std::weak_ptr<FightLayer> layer;
    autoplay::ThreatModel model;
    autoplay::Skill skill;
    // What a person with a reaction time sees: the threat lists of the last
    // frames, oldest first; `seenThreats` is the one decisions read and
    // `seenLag` how many frames old it is.
    std::deque<std::vector<autoplay::Threat>> pastThreats;
    const std::vector<autoplay::Threat>* seenThreats = nullptr;
    int seenLag = 0;
    // The person's mistakes: a generator of its own, never the game's.
    eng::RandomGenerator mistakes;
    eng::Vec2 aimOffset{0, 0};
    int lapseLeft = 0;
    // The path last chosen and the frames since: between decisions the hand
    // carries it out.
    Path chosenPath;
    int sinceDecision = 0;
    int frame = 0;
    eng::Vec2 finger{360, 200};
    bool fingerDown = false;
    eng::Vec2 goal{360, 250};
    // The place the chosen path heads for (kept to while it stays good).
    eng::Vec2 plan{360, 250};
    eng::Vec2 lastPos{360, 200};
    // To notice hits: whether she was dead or shielded last frame.
    bool wasDead = false;
    bool hadShield = false;
    int hitCount = 0;
    std::string lastHitBy;
};

// Gives the finger of `fight` to a fresh built-in player.
void attachAutoPlayer(FightScene& fight);
// The campaign's fights so far, mixed into the mistakes of the player of
// the next fight: a person who tries a level again does not slip at the
// same moments. 0 (a single fight of --level) leaves them as they were.
void setAttemptSalt(int fightsPlayed);
