#pragma once
// The settings pop-up from the map's menu bar: music and sound switches,
// the three steering speeds (a marker on the chosen dot), and the host's
// text-message payment when it offers one. Every change is saved at once;
// the close button posts "clickBackBtn".

#include <algorithm>
#include <memory>

#include "engine/scene/Layer.h"

namespace eng { class Sprite; }
namespace eng::ui { class Button; }

class SettingLayer : public eng::Layer {
public:
    static std::shared_ptr<SettingLayer> create();

    void setMusicBtnState();
    void setEffectBtnState();

    void clickMusicBtn();
    void clickEffectBtn();
    void clickLeftDot();
    void clickMiddleDot();
    void clickRightDot();
    void clickCloseBtn();
    void clickSMSBtn();

    // The marker's x over the dot of move ratio 0, 1 or 2 (a damaged save's
    // ratio out of that range shows on the nearest end dot).
    static float markerX(int moveRatio) {
        return 245.0f + 135.0f * static_cast<float>(std::clamp(moveRatio, 0, 2));
    }
    // The switches' height when the text-message button takes their place.
    static constexpr float kSwitchYWithSMS = 510.0f;

private:
    bool init();
    void chooseMoveRatio(int ratio);

    eng::ui::Button* music_ = nullptr;
    eng::ui::Button* effect_ = nullptr;
    eng::Sprite* marker_ = nullptr;
};
