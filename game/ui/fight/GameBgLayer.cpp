/*
 * Scrolls two stacked copies of the level's picture downward without a gap. On a map level the
 * motion passes through three scheduled phases: openSprint at a fixed speed, slowDown losing speed
 * each frame, then the plain scroll; the tutorial, level 0, goes straight to the last. The phases
 * share move, and the events about the role and the guide stop or restart only the plain scroll.
 */
#include "game/ui/fight/GameBgLayer.h"

#include <cstdio>

#include "engine/events/NotificationCenter.h"
#include "engine/resources/TextureCache.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"

namespace {
constexpr const char* kScrollKey = "scroll";
constexpr const char* kSprintKey = "openSprint";
constexpr const char* kSlowKey = "slowDown";
}  // namespace

std::shared_ptr<GameBgLayer> GameBgLayer::create() {
    auto layer = eng::make<GameBgLayer>();
    layer->init();
    return layer;
}

GameBgLayer::~GameBgLayer() = default;

// Eight levels in a row share a picture: levels 1 to 8 give 1, and level 9 gives (9 - 1) / 8 + 1 =
// 2.
std::string GameBgLayer::pictureFor(int levelId) {
    int n = levelId == 0 ? 2 : (levelId - 1) / 8 + 1;
    char name[32];
    std::snprintf(name, sizeof name, "bg/game_bg_%d.jpg", n);
    return name;
}

void GameBgLayer::init() {
    // The fight's background is loaded for it (in onEnter) and goes with it.
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = eng::Sprite::create();
        pictures_[i]->setPosition(360.0f, 640.0f + 1280.0f * static_cast<float>(i));
        addChild(pictures_[i]);
    }

    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    nc.addObserver(this, ev::kRoleDie, [this](const eng::Payload&) { roleDie(); });
    nc.addObserver(this, ev::kRoleRelife, [this](const eng::Payload&) { roleRelife(); });
    nc.addObserver(this, ev::kGuideStop, [this](const eng::Payload&) { guideStop(); });
    nc.addObserver(this, ev::kGuideStopOver, [this](const eng::Payload&) { guideStopOver(); });

    if (g_GameInfo.levelId == 0) {
        startScroll();
    } else {
        sprintTime_ = 1.0f;
        speed_ = 30.0f;
        schedule([this](float dt) { openSprint(dt); }, 0.0f, kSprintKey);
    }
}

void GameBgLayer::onEnter() {
    eng::Layer::onEnter();
    // Entering again keeps the texture already set; both sprites share the one loaded here.
    if (pictureLoaded_) return;
    pictureLoaded_ = true;
    eng::TexturePtr picture = eng::TextureCache::getInstance().loadUncached(pictureFor(g_GameInfo.levelId));
    for (auto& p : pictures_) p->setTexture(picture);
}

// A picture whose centre has sunk to kLeapLimit goes up by two picture heights and keeps its
// overshoot. At -650 it lands on 1910, so with the other at 630 the gap is still 1280.
void GameBgLayer::move(float v) {
    for (auto& p : pictures_) {
        float y = p->getPositionY() - v;
        if (y <= kLeapLimit) y += kLeap;
        p->setPositionY(y);
    }
}

void GameBgLayer::openSprint(float dt) {
    sprintTime_ -= dt;
    // Sixty steps of 1/60 s leave float crumbs either side of zero; the
    // margin makes the sprint last exactly one second of frames.
    if (sprintTime_ <= 1e-4f) {
        unschedule(kSprintKey);
        // Easing starts at 1 per frame: 30 drops to 29, then by 0.95 to 28.05, in ever smaller
        // cuts down to the floor.
        deceleration_ = 1.0f;
        schedule([this](float d) { slowDown(d); }, 0.0f, kSlowKey);
        move(speed_);
        eng::NotificationCenter::getInstance().post(ev::kOpenSprintOver);
        return;
    }
    move(speed_);
}

void GameBgLayer::slowDown(float /*dt*/) {
    speed_ -= deceleration_;
    // Float steps of 0.05 land a hair above 0.1; the margin keeps the floor at 0.1.
    if (deceleration_ > 0.1f + 1e-4f) deceleration_ -= 0.05f;
    // Clamping here lets the plain scroll take over at its own speed, with no jump.
    if (speed_ <= g_GameInfo.scrollSpeed) {
        speed_ = g_GameInfo.scrollSpeed;
        unschedule(kSlowKey);
        startScroll();
    }
    move(speed_);
}

void GameBgLayer::startScroll() {
    // A start while already scrolling changes nothing, as when the tutorial's stop-over event
    // finds the scroll begun in init. The speed is read anew on each step, so a change to it shows
    // at once.
    if (isScheduled(kScrollKey)) return;
    schedule([this](float) { move(g_GameInfo.scrollSpeed); }, 0.0f, kScrollKey);
}

void GameBgLayer::stopScroll() { unschedule(kScrollKey); }

bool GameBgLayer::isScrolling() const { return isScheduled(kScrollKey); }

void GameBgLayer::roleDie() { stopScroll(); }
void GameBgLayer::roleRelife() { startScroll(); }
void GameBgLayer::guideStop() { stopScroll(); }
void GameBgLayer::guideStopOver() { startScroll(); }
