#pragma once
// The fight's feedback: a hit's flash on the figure, a kill's burst sized to
// what died, the score it earned rising where it died, the screen's shake
// when a little boss or a boss falls, and the heroine's hurt moment when her
// shield breaks. All of it is looks: nothing here moves an actor, changes a
// box, a timer or a number of the game, or draws from the game generator
// (the shake's jitter comes from the looks generator). Bursts and score pops
// are pooled, so a busy wave adds no nodes after its first kills.
//
// With reduced motion (--reduced-motion, the browser's prefers-reduced-motion)
// nothing shakes and the flashes are softer; a full-screen flash never comes
// more than three times a second.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class BMFontLabel;
}  // namespace eng

class FightFx : public eng::Node {
public:
    static std::shared_ptr<FightFx> create();
    ~FightFx() override;

    static void setReducedMotion(bool on);
    static bool reducedMotion();

    // Tints `figure` for kHitFlashFrames frames (a new hit starts it again).
    void hitFlash(eng::Node* figure);
    // A shock ring and a flash at `at` (this node's space = the field's),
    // about `width` px across; `big` for little bosses and bosses.
    void killBurst(eng::Vec2 at, float width, bool big = false);
    // "+score" rising from `at` and fading.
    void scorePop(eng::Vec2 at, int score);
    // Shakes the whole screen's drawing by up to `strength` px, easing out
    // over `frames` frames (a stronger shake in progress is kept).
    void shake(float strength, int frames);
    // The heroine lost her shield: her figure flashes red, the screen's edge
    // glows red for a moment, a short shake.
    void hurt(eng::Node* heroineFigure);

    void update(float dt) override;

    static constexpr int kHitFlashFrames = 3;
    static constexpr int kHurtFlashFrames = 8;
    static constexpr int kBurstFrames = 18;
    static constexpr int kPopFrames = 42;
    // A large-area flash (the hurt edge) waits this long after the last.
    static constexpr int kLargeFlashGap = 20;  // frames: three a second at most
    static constexpr eng::Color3B kHitTint{255, 110, 96};
    static constexpr eng::Color3B kSoftHitTint{255, 200, 190};

    // For tests: how many pieces are in play, and the shake's current offset.
    int activeBursts() const;
    int activePops() const;
    int activeFlashes() const { return static_cast<int>(flashes_.size()); }
    eng::Vec2 shakeOffset() const { return shakeOffset_; }
    bool hurtEdgeShown() const { return hurtAge_ >= 0; }

private:
    bool init();
    eng::Node* screenRoot() const;
    void flash(eng::Node* figure, eng::Color3B tint, int frames);

    struct Burst {
        std::shared_ptr<eng::Sprite> ring;
        std::shared_ptr<eng::Sprite> core;
        float size = 0;
        int age = -1;  // -1: free
    };
    struct Pop {
        std::shared_ptr<eng::BMFontLabel> label;
        eng::Vec2 at;
        int age = -1;
    };
    struct Flash {
        std::weak_ptr<eng::Node> figure;
        int left = 0;
    };

    std::vector<Burst> bursts_;
    std::vector<Pop> pops_;
    std::vector<Flash> flashes_;
    std::shared_ptr<eng::Sprite> hurtEdge_;
    int hurtAge_ = -1;
    int frame_ = 0;
    int lastLargeFlash_ = -1000;
    float shakeStrength_ = 0;
    int shakeLeft_ = 0;
    int shakeTotal_ = 0;
    eng::Vec2 shakeOffset_;
    std::weak_ptr<eng::Node> shaken_;
};
