#pragma once
// What the built-in player believes the field will do next: every thing
// that can hurt the heroine, with where it will be over the coming frames.
// It is rebuilt from the field each frame and only reads it. Motion is
// extrapolated from what was seen last frame (shots that curve keep curving,
// blades and beams keep turning), bombs burst where and when their rules
// say, and a lightning barrier follows its lit/dark cycle.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

class FightLayer;

namespace autoplay {

// Half the heroine's box.
inline constexpr float kHeroHalf = 50.0f;

struct Threat {
    enum class Shape { Box, Quad };
    Shape shape = Shape::Box;
    // Box: where its centre is at each coming frame (index 0 = now) and its
    // half size with her own half and a margin already added.
    std::vector<eng::Vec2> track;
    eng::Vec2 half;
    // Quad: its four corners at each coming frame.
    std::vector<std::array<eng::Vec2, 4>> quads;
    // Frames from which on it no longer hurts (it burst, or left); a burst
    // hurts only on its own frame, as a box of `blastHalf` at `blastAt`.
    int lastFrame = 0;
    // Frames before which it does not hurt yet (a flame that has shown but
    // not caught).
    int firstFrame = 0;
    int blastFrame = -1;
    eng::Vec2 blastAt;
    eng::Vec2 blastHalf;
    // A barrier hurts only while lit: lit frames are [on0, on0 + onLen) and
    // every `cycle` frames after (cycle 0: always lit).
    int on0 = 0, onLen = 0, cycle = 0;
    // The box around everything it may cover, to skip it quickly.
    eng::Rect reach;
    // How long ahead a hit is still worth fleeing at full weight, and how
    // fast the worry fades beyond it (frames).
    float sure = 4.0f;
    float fade = 10.0f;
    // A beam that turns her to stone rather than killing her.
    bool petrifies = false;
    // Less than 1 for a place that is only risky (too near a gun).
    float weight = 1.0f;
    // A body her shots can bring down first: its hit points (0: cannot).
    int hp = 0;
    std::string what;  // for the record when she is hit

    bool litAt(int frame) const;
    // Whether it overlaps her box centred at `place`, `frame` frames ahead.
    bool hits(eng::Vec2 place, int frame) const;
};

class ThreatModel {
public:
    // Frames ahead considered for the fastest and the slowest things.
    static constexpr int kShotHorizon = 48;
    static constexpr int kBodyHorizon = 60;
    static constexpr int kBlockHorizon = 110;
    // A blade wheel takes longer than a second to fall past her: seen
    // only a second ahead, she walks into the blade that comes after.
    static constexpr int kBladeHorizon = 100;

    // Reads the field as it stands (called once a frame).
    void observe(FightLayer& fight, int frameNumber);
    const std::vector<Threat>& threats() const { return list; }
    // The threats that would have touched her at `place` over the next
    // `frames` frames (what hit her, for the record).
    std::string whatHits(eng::Vec2 place, int frames) const;
    // How far `thing` moved since last frame (zero when first seen).
    eng::Vec2 velocityOf(const void* thing) const;

private:
    struct Seen {
        eng::Vec2 pos;
        eng::Vec2 vel;
        float angle = 0.0f;  // the direction of a turning thing
        float turn = 0.0f;   // how far its heading turned since the frame before
        bool hasVel = false;
        bool hasTurn = false;
        int frame = 0;
        // Barriers: lit now, and the frame it last lit up.
        bool lit = false;
        int litSince = 0;
        // Bombers: the bomb it took out has left its claws.
        bool bombGone = false;
    };
    // One kind of threat each, in the order observe reads them.
    void observeShots(FightLayer& fight);
    void observeBodies(FightLayer& fight, const std::vector<eng::Vec2>& newBombs);
    void observeObstacles(FightLayer& fight);
    void observeBosses(FightLayer& fight);
    Seen& remember(const void* key, eng::Vec2 pos, float angle = 0.0f);
    void addMover(const void* key, eng::Vec2 pos, eng::Vec2 fallbackVel, eng::Vec2 half, int horizon,
                  std::string what);
    void addQuads(const void* key, const std::vector<std::array<eng::Vec2, 4>>& quads, eng::Vec2 pivot,
                   int horizon, float sure, float fade, bool petrifies, std::string what);
    void finishReach(Threat& t) const;

    std::vector<Threat> list;
    std::unordered_map<const void*, Seen> seen, seenNow;
    int frame = 0;
};

}  // namespace autoplay
