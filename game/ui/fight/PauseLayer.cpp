/*
 * Builds the pause menu from a layout and gives each of its five buttons a member function.
 * Continue, restart and back to the map lift the director's pause before they leave. The two
 * switches flip a flag in UserDataManager, hand the new value to GameSound and then redraw both
 * icons from the stored flags.
 */
#include "game/ui/fight/PauseLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

namespace {
void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }
}  // namespace

std::shared_ptr<PauseLayer> PauseLayer::create() {
    auto layer = eng::make<PauseLayer>();
    layer->init();
    return layer;
}

void PauseLayer::createMaskLayer() { addChild(MaskLayer::create(200), -1); }

bool PauseLayer::init() {
    createMaskLayer();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("pause_layer.csb");
    addChild(ui.root());
    // Only the Ended event runs the handler, so one press acts once and not on its other touch
    // phases too. The returned pointer doesn't own the button, which lives in the layout added
    // above.
    auto bind = [&](int tag, void (PauseLayer::*fn)()) -> eng::ui::Button* {
        auto& b = ui.require<eng::ui::Button>(tag);
        b.addTouchEventListener([this, fn](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*fn)();
        });
        return &b;
    };
    bind(100, &PauseLayer::clickBackBtn);
    bind(101, &PauseLayer::clickRestartBtn);
    soundBtn_ = bind(102, &PauseLayer::clickEffectBtn);
    bind(103, &PauseLayer::clickConBtn);
    musicBtn_ = bind(104, &PauseLayer::clickMusicBtn);
    // Must follow the binds of 102 and 104, because it uses both button pointers without a null
    // check.
    setSoundBtnState();
    return ui.ok();
}

void PauseLayer::setSoundBtnState() {
    UserDataManager& data = UserDataManager::getInstance();
    const char* sound = data.isEffectOn() ? "fight_layer/sound_on.png" : "fight_layer/sound_off.png";
    const char* music = data.isMusicOn() ? "fight_layer/music_on.png" : "fight_layer/music_off.png";
    soundBtn_->loadTextures(sound, sound, sound);
    musicBtn_->loadTextures(music, music, music);
}

void PauseLayer::clickConBtn() {
    clickSound();
    eng::Director::getInstance().resume();
    // Comes last because it may drop the final reference to this layer.
    removeFromParent();
}

void PauseLayer::clickRestartBtn() {
    clickSound();
    eng::Director::getInstance().resume();
    // The run's pick-ups are left unbanked: a new fight starts from nothing.
    nav::go(nav::Destination::Fight);
}

void PauseLayer::clickBackBtn() {
    clickSound();
    eng::Director::getInstance().resume();
    nav::go(nav::Destination::Map);
}

void PauseLayer::clickMusicBtn() {
    UserDataManager& data = UserDataManager::getInstance();
    bool on = !data.isMusicOn();
    data.setMusicOn(on);
    GameSound* sound = GameSound::getInstance();
    sound->setMusicIsOpen(on);
    // Reads the flag back from UserDataManager, so it has to come after setMusicOn. With music on,
    // a tap stores false, shows music_off.png and stops the track.
    setSoundBtnState();
    if (on)
        sound->playMusic("sound/fight_bg.mp3", true);
    else
        sound->stopPlayMusic();
}

void PauseLayer::clickEffectBtn() {
    UserDataManager& data = UserDataManager::getInstance();
    bool on = !data.isEffectOn();
    data.setEffectOn(on);
    GameSound::getInstance()->setEffectIsOpen(on);
    setSoundBtnState();
}
