#pragma once
// What the five store screens share: the dimming mask behind the layout
// (black at alpha 200, swallowing every touch), buttons that click on touch
// and act when the touch ends, and, for the screens of a purchase, a hold
// on the frame loop's pause while they are shown (see StorePause).

#include <functional>

#include "engine/scene/Layer.h"
#include "game/store/StorePause.h"

namespace eng::ui { class Button; }

class StoreScreen : public eng::Layer {
public:
    static constexpr int kMaskAlpha = 200;
    static constexpr const char* kClickSound = "sound/click_btn.mp3";

    void onEnter() override;
    void onExit() override;

protected:
    // `holdsPause`: whether the screen keeps the loop paused while shown.
    explicit StoreScreen(bool holdsPause);

    // Plays the click when the finger goes down and runs `action` when it lifts.
    static void onTap(eng::ui::Button& button, std::function<void()> action);
    static void playClick();
    static void postBack();

private:
    bool holdsPause_;
    StorePause::Holder holder_;
};
