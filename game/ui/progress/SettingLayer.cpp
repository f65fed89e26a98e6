/*
 * Runs the settings pop-up: init wires the buttons and shows the stored choices, and each tap goes
 * to its click method. A switch reads its state from UserDataManager, stores the opposite, passes
 * it to GameSound and then redraws its picture from the stored value. The three dots share
 * chooseMoveRatio, which stores the ratio and moves the marker. Closing is only announced by an
 * event; the layer does not remove itself.
 */
#include "game/ui/progress/SettingLayer.h"

#include <functional>
#include <string>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/ui/MaskLayer.h"

namespace {

constexpr const char* kClickSound = "sound/click_btn.mp3";
constexpr const char* kMapMusic = "sound/choose_level_bg.mp3";

void click() { GameSound::getInstance()->playEffect(kClickSound, false); }

// Runs the action on the Ended touch event alone, so one tap counts once and not also for its
// beginning or moves.
void onEnded(eng::ui::Button& button, std::function<void()> action) {
    button.addTouchEventListener([action = std::move(action)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

// All three pictures are the same one, so the button's look tells only whether the switch is on or
// off.
void showPicture(eng::ui::Button* button, const std::string& picture) {
    if (button) button->loadTextures(picture, picture, picture);
}

}  // namespace

std::shared_ptr<SettingLayer> SettingLayer::create() {
    auto layer = eng::make<SettingLayer>();
    layer->init();
    return layer;
}

bool SettingLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("setting_layer.csb");
    addChild(ui.root());
    music_ = &ui.require<eng::ui::Button>(105);
    effect_ = &ui.require<eng::ui::Button>(104);
    onEnded(*music_, [this] { clickMusicBtn(); });
    onEnded(*effect_, [this] { clickEffectBtn(); });
    onEnded(ui.require<eng::ui::Button>(106), [this] { clickCloseBtn(); });
    onEnded(ui.require<eng::ui::Button>(100), [this] { clickLeftDot(); });
    onEnded(ui.require<eng::ui::Button>(101), [this] { clickMiddleDot(); });
    onEnded(ui.require<eng::ui::Button>(102), [this] { clickRightDot(); });
    marker_ = &ui.require<eng::Sprite>(107);

    // These two and the marker show the stored choices; until then the widgets look as the layout
    // has them.
    setMusicBtnState();
    setEffectBtnState();
    marker_->setPositionX(markerX(UserDataManager::getInstance().getMoveRatio()));

    // Without a host there is nothing to pay through: the button stays hidden.
    if (CallJniUtil::offersSMS()) {
        // The payment button is looked up only inside this branch, so a layout without it matters
        // only when the host offers the payment.
        eng::ui::Button& sms = ui.require<eng::ui::Button>(108);
        sms.setVisible(true);
        onEnded(sms, [this] { clickSMSBtn(); });
        music_->setPositionY(kSwitchYWithSMS);
        effect_->setPositionY(kSwitchYWithSMS);
    }
    return ui.ok();
}

void SettingLayer::setMusicBtnState() {
    showPicture(music_, UserDataManager::getInstance().isMusicOn() ? "fight_layer/music_on.png"
                                                                     : "fight_layer/music_off.png");
}

void SettingLayer::setEffectBtnState() {
    showPicture(effect_, UserDataManager::getInstance().isEffectOn() ? "fight_layer/sound_on.png"
                                                                       : "fight_layer/sound_off.png");
}

// The new state is stored before the picture is redrawn, because setMusicBtnState reads it back
// from UserDataManager.
void SettingLayer::clickMusicBtn() {
    click();
    UserDataManager& data = UserDataManager::getInstance();
    const bool on = !data.isMusicOn();
    data.setMusicOn(on);
    GameSound* sound = GameSound::getInstance();
    // GameSound learns of the switch first, so that music is already allowed when playMusic is
    // called. Switching on starts the map's track from here; switching off stops what is playing.
    sound->setMusicIsOpen(on);
    setMusicBtnState();
    if (on) {
        sound->playMusic(kMapMusic, true);
    } else {
        sound->stopPlayMusic();
    }
}

void SettingLayer::clickEffectBtn() {
    // Heard only when effects were on: the switch comes after the click.
    click();
    UserDataManager& data = UserDataManager::getInstance();
    const bool on = !data.isEffectOn();
    data.setEffectOn(on);
    GameSound::getInstance()->setEffectIsOpen(on);
    setEffectBtnState();
}

// Ratios 0, 1 and 2 put the marker at x 245, 380 and 515. The value is stored even if there is no
// marker to move.
void SettingLayer::chooseMoveRatio(int ratio) {
    click();
    UserDataManager::getInstance().setMoveRatio(ratio);
    if (marker_) marker_->setPositionX(markerX(ratio));
}

void SettingLayer::clickLeftDot() { chooseMoveRatio(0); }
void SettingLayer::clickMiddleDot() { chooseMoveRatio(1); }
void SettingLayer::clickRightDot() { chooseMoveRatio(2); }

void SettingLayer::clickCloseBtn() {
    click();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

void SettingLayer::clickSMSBtn() {
    click();
    CallJniUtil::payForSMS();
}
