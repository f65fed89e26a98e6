#pragma once
// The endless background of a level: two copies of one tall picture that
// scroll down and leapfrog each other. A map level opens with a one-second
// sprint that eases down to the normal scroll speed, then announces
// "openSprintOver"; the tutorial scrolls normally from the start.

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class GameBgLayer : public eng::Layer {
public:
    static std::shared_ptr<GameBgLayer> create();
    ~GameBgLayer() override;

    // "bg/game_bg_%d.jpg" for the level (the tutorial shares chapter 2's).
    static std::string pictureFor(int levelId);

    void openSprint(float dt);
    void slowDown(float dt);
    void roleDie();
    void roleRelife();
    void guideStop();
    void guideStopOver();

    float getSpeed() const { return speed_; }
    float getDeceleration() const { return deceleration_; }
    float pictureY(int i) const { return pictures_[static_cast<size_t>(i)]->getPositionY(); }
    bool isScrolling() const;

    // The picture is decoded as the fight enters, once the screen before
    // (the map and its pages) has gone.
    void onEnter() override;

    static constexpr float kLeapLimit = -640.0f;
    static constexpr float kLeap = 2560.0f;

private:
    void init();
    void move(float v);
    void startScroll();
    void stopScroll();

    std::array<std::shared_ptr<eng::Sprite>, 2> pictures_;
    float sprintTime_ = 1.0f;
    float speed_ = 30.0f;
    float deceleration_ = 0.0f;
    bool pictureLoaded_ = false;
};
