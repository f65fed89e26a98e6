/*
 * Runs each effect as a counter in frames. The public calls only start or restart an effect, and
 * update then advances them all by one step, ignoring dt, so lengths follow the number of updates
 * and not the clock. Figures and the shaken root are held weakly, so an effect never keeps an
 * actor or a screen alive. An age of -1 marks a burst, a pop or the hurt edge as idle.
 */
#include "game/fight/FightFx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/TextAlign.h"

namespace {

// One switch for all instances. Bursts and the hurt edge read it on each frame, so they soften at
// once; a shake already running goes on to its end.
bool g_reducedMotion = false;

// Pools stop growing here; past it the oldest piece is taken over.
constexpr size_t kMaxBursts = 24;
constexpr size_t kMaxPops = 16;
constexpr float kPictureSize = 128.0f;  // effect/kill_ring.png and kill_flash.png
// Added to a fixed 20 px, so a score starts 20 px above its point and ends 76 px above it.
constexpr float kPopRise = 56.0f;

// Fast at first, then slowing: t 0.5 gives 0.75.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Clamped before the cast, because converting a float outside the range of uint8_t is undefined.
// An input of 0.5 gives 127.
uint8_t alpha(float a) { return static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f); }

}  // namespace

void FightFx::setReducedMotion(bool on) { g_reducedMotion = on; }
bool FightFx::reducedMotion() { return g_reducedMotion; }

std::shared_ptr<FightFx> FightFx::create() {
    auto fx = eng::make<FightFx>();
    fx->init();
    return fx;
}

FightFx::~FightFx() {
    // If the node goes in the middle of a shake, no later update would bring the screen back from
    // its last offset.
    if (auto root = shaken_.lock()) root->setDrawOffset({0, 0});
}

bool FightFx::init() {
    flashes_.reserve(64);
    bursts_.reserve(kMaxBursts);
    pops_.reserve(kMaxPops);
    // The hurt edge covers the screen; it hangs off the field, which sits at
    // the screen's origin.
    hurtEdge_ = eng::Sprite::createWithSpriteFrameName("effect/hurt_edge.png");
    hurtEdge_->setPosition({360, 640});
    const eng::Size s = hurtEdge_->getContentSize();
    // Stretched to the 720 by 1280 screen, each axis by itself; a picture of 360 by 640 gets scale
    // 2. The test keeps a picture without size from dividing by zero.
    if (s.width > 0 && s.height > 0) hurtEdge_->setScale(720.0f / s.width, 1280.0f / s.height);
    hurtEdge_->setVisible(false);
    addChild(hurtEdge_, 100);
    scheduleUpdate();
    return true;
}

// --- flashes ---------------------------------------------------------------------

void FightFx::flash(eng::Node* figure, eng::Color3B tint, int frames) {
    if (!figure) return;
    figure->setColor(tint);
    // One entry per figure. The new tint shows at once, but the longer count wins: a hit of 3
    // frames on a figure with 5 left keeps 5.
    for (Flash& f : flashes_) {
        if (f.figure.lock().get() == figure) {
            f.left = std::max(f.left, frames);
            return;
        }
    }
    flashes_.push_back({figure->ptr(), frames});
}

void FightFx::hitFlash(eng::Node* figure) {
    flash(figure, g_reducedMotion ? kSoftHitTint : kHitTint, kHitFlashFrames);
}

void FightFx::hurt(eng::Node* heroineFigure) {
    flash(heroineFigure, g_reducedMotion ? kSoftHitTint : eng::Color3B{255, 80, 80}, kHurtFlashFrames);
    // The gap holds back only the full-screen edge; the figure's flash and the shake come with
    // each call. Since lastLargeFlash_ starts at -1000, the first hurt passes.
    if (frame_ - lastLargeFlash_ >= kLargeFlashGap) {
        lastLargeFlash_ = frame_;
        hurtAge_ = 0;
        hurtEdge_->setVisible(true);
    }
    shake(7.0f, 14);
}

// --- bursts and pops ---------------------------------------------------------------

void FightFx::killBurst(eng::Vec2 at, float width, bool big) {
    // Takes an idle burst if there is one, else adds one up to the limit, else takes over the
    // burst with the highest age, which has faded the most.
    Burst* slot = nullptr;
    for (Burst& b : bursts_)
        if (b.age < 0) {
            slot = &b;
            break;
        }
    if (!slot && bursts_.size() < kMaxBursts) {
        Burst b;
        b.ring = eng::Sprite::createWithSpriteFrameName("effect/kill_ring.png");
        b.core = eng::Sprite::createWithSpriteFrameName("effect/kill_flash.png");
        for (auto* s : {b.ring.get(), b.core.get()}) {
            s->setAdditive(true);
            s->setVisible(false);
        }
        addChild(b.ring);
        addChild(b.core);
        bursts_.push_back(std::move(b));
        slot = &bursts_.back();
    }
    if (!slot) {
        slot = &*std::max_element(bursts_.begin(), bursts_.end(),
                                  [](const Burst& a, const Burst& b) { return a.age < b.age; });
    }
    slot->age = 0;
    // Small widths count as 40. A big kill of width 100 gives 160, a small one of width 20 gives
    // 46.
    slot->size = std::max(width, 40.0f) * (big ? 1.6f : 1.15f);
    for (auto* s : {slot->ring.get(), slot->core.get()}) {
        s->setPosition(at);
        s->setRotation(eng::lookRandomFloat(0.0f, 45.0f));
        s->setVisible(true);
    }
}

void FightFx::scorePop(eng::Vec2 at, int score) {
    if (score <= 0) return;
    Pop* slot = nullptr;
    for (Pop& p : pops_)
        if (p.age < 0) {
            slot = &p;
            break;
        }
    if (!slot && pops_.size() < kMaxPops) {
        Pop p;
        p.label = eng::BMFontLabel::create("", "bmfont/gold_num.fnt", eng::TextAlign::Center);
        p.label->setAnchorPoint({0.5f, 0.5f});
        p.label->setVisible(false);
        addChild(p.label, 50);
        pops_.push_back(std::move(p));
        slot = &pops_.back();
    }
    if (!slot) {
        slot = &*std::max_element(pops_.begin(), pops_.end(), [](const Pop& a, const Pop& b) { return a.age < b.age; });
    }
    slot->age = 0;
    // Kept because update works out each position from this point, not from the label's last
    // place.
    slot->at = at;
    slot->label->setString("+" + std::to_string(score));
    slot->label->setPosition(at);
    slot->label->setScale(0.7f);
    slot->label->setOpacity(255);
    slot->label->setVisible(true);
}

int FightFx::activeBursts() const {
    return static_cast<int>(std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return b.age >= 0; }));
}

int FightFx::activePops() const {
    return static_cast<int>(std::count_if(pops_.begin(), pops_.end(), [](const Pop& p) { return p.age >= 0; }));
}

// --- shake ---------------------------------------------------------------------

eng::Node* FightFx::screenRoot() const {
    // Climbs to the topmost node so the whole screen shakes, not just the field. Before this node
    // has a parent, the answer is the node itself.
    const eng::Node* n = this;
    while (n->getParent()) n = n->getParent();
    return const_cast<eng::Node*>(n);
}

void FightFx::shake(float strength, int frames) {
    if (g_reducedMotion || frames <= 0) return;
    // Compares with what is left of the running shake. Strength 10 with 7 of 14 frames left counts
    // as 5, so a new shake of 4 is dropped and one of 7 takes over.
    if (shakeLeft_ > 0 && shakeStrength_ * shakeLeft_ / std::max(1, shakeTotal_) > strength) return;
    shakeStrength_ = strength;
    shakeLeft_ = shakeTotal_ = frames;
    shaken_ = screenRoot()->ptr();
}

// --- the frame -----------------------------------------------------------------

void FightFx::update(float) {
    ++frame_;
    for (size_t i = 0; i < flashes_.size();) {
        Flash& f = flashes_[i];
        auto figure = f.figure.lock();
        // The count drops before the test, so a flash of 3 goes back to white in the third update
        // after it began.
        if (figure && --f.left > 0) {
            ++i;
            continue;
        }
        if (figure) figure->setColor(eng::Color3B::white());
        // The last entry fills the gap and i stays, so the entry moved here is looked at in the
        // same pass.
        flashes_[i] = flashes_.back();
        flashes_.pop_back();
    }

    for (Burst& b : bursts_) {
        if (b.age < 0) continue;
        const float t = static_cast<float>(b.age) / kBurstFrames;
        if (t >= 1.0f) {
            b.age = -1;
            b.ring->setVisible(false);
            b.core->setVisible(false);
            continue;
        }
        const float soft = g_reducedMotion ? 0.6f : 1.0f;
        // The ring grows from 0.45 to nearly 1.3 times the burst's size while it fades.
        b.ring->setScale(b.size / kPictureSize * (0.45f + 0.85f * easeOut(t)));
        b.ring->setOpacity(alpha((1.0f - t) * soft));
        // The core runs 2.2 times as fast and is gone before half of the burst's frames have
        // passed.
        const float tc = std::min(1.0f, t * 2.2f);
        b.core->setScale(b.size / kPictureSize * (0.9f - 0.4f * tc));
        b.core->setOpacity(alpha((1.0f - tc) * soft));
        ++b.age;
    }

    for (Pop& p : pops_) {
        if (p.age < 0) continue;
        const float t = static_cast<float>(p.age) / kPopFrames;
        if (t >= 1.0f) {
            p.age = -1;
            p.label->setVisible(false);
            continue;
        }
        // Pops up a little large, settles, rises and fades over its second half.
        p.label->setPosition({p.at.x, p.at.y + 20.0f + kPopRise * easeOut(t)});
        // Grows from 0.7 to 1.2 in the first 15% of its life, then shrinks to 1.0 by 35% and stays
        // there.
        p.label->setScale(t < 0.15f ? 0.7f + 0.5f * (t / 0.15f) : 1.2f - 0.2f * std::min(1.0f, (t - 0.15f) / 0.2f));
        p.label->setOpacity(alpha(t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f));
        ++p.age;
    }

    if (hurtAge_ >= 0) {
        const float t = static_cast<float>(hurtAge_) / 24.0f;
        if (t >= 1.0f) {
            hurtAge_ = -1;
            hurtEdge_->setVisible(false);
        } else {
            hurtEdge_->setOpacity(alpha((1.0f - t) * (g_reducedMotion ? 0.45f : 0.9f)));
            ++hurtAge_;
        }
    }

    if (auto root = shaken_.lock()) {
        if (shakeLeft_ > 0) {
            // The reach falls evenly: strength 7 over 14 frames starts at 7 px and ends at 0.5 px.
            // shake refuses a length of zero or less, so the divisor is at least 1.
            const float k = shakeStrength_ * static_cast<float>(shakeLeft_) / static_cast<float>(shakeTotal_);
            shakeOffset_ = {eng::lookRandomFloat(-k, k), eng::lookRandomFloat(-k, k)};
            --shakeLeft_;
        } else {
            shakeOffset_ = {0, 0};
            // The local root still holds the node, so the zero offset below reaches it after this
            // release.
            shaken_.reset();
        }
        root->setDrawOffset(shakeOffset_);
    }
}
