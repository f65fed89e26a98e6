/*
 * Gives the store screens their mask, button handling and pause hold. A purchase screen takes its
 * hold on entering and returns it on leaving, so the number of holds follows the screens actually
 * shown, not those merely created.
 */
#include "game/store/ui/StoreScreen.h"

#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/ui/MaskLayer.h"

StoreScreen::StoreScreen(bool holdsPause) : holdsPause_(holdsPause) { addChild(MaskLayer::create(kMaskAlpha), -1); }

void StoreScreen::onEnter() {
    eng::Layer::onEnter();
    if (holdsPause_) holder_.enter();
}

void StoreScreen::onExit() {
    if (holdsPause_) holder_.exit();
    eng::Layer::onExit();
}

void StoreScreen::onTap(eng::ui::Button& button, std::function<void()> action) {
    // A touch that ends in some other way than Ended has clicked but runs no action.
    button.addTouchEventListener([action = std::move(action)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Began) playClick();
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

void StoreScreen::playClick() { GameSound::getInstance()->playEffect(kClickSound, false); }

void StoreScreen::postBack() { eng::NotificationCenter::getInstance().post(ev::kClickBackBtn); }
