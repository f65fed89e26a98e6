/*
 * Builds the lost-level screen and settles the run in the same pass: the layout pops in, the run
 * goes to resultbank, the user data is saved and the loss is reported. After that only the buttons
 * act. They lead to the fight or the map, and share one flag so that the screen is left a single
 * time.
 */
#include "game/ui/fight/GameLoseLayer.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/fight/ResultBank.h"

std::shared_ptr<GameLoseLayer> GameLoseLayer::create() {
    auto layer = eng::make<GameLoseLayer>();
    layer->init();
    return layer;
}

void GameLoseLayer::createMaskLayer() { addChild(MaskLayer::create(200), -1); }

bool GameLoseLayer::init() {
    createMaskLayer();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("game_lose_layer.csb");
    eng::NodePtr root = ui.root();
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(360, 640);
    root->setScale(0.2f);
    // Grows from 0.2 past full size to 1.2 in 0.3 s, then settles at 1.0 in another 0.1 s.
    root->runAction(eng::Sequence::create(eng::EaseIn::create(eng::ScaleTo::create(0.3f, 1.2f), 0.5f),
                                          eng::ScaleTo::create(0.1f, 1.0f)));
    addChild(root);
    auto bind = [&](int tag, void (GameLoseLayer::*fn)()) {
        // The method pointer is captured by value because the listener runs long after init and
        // its locals have ended.
        ui.require<eng::ui::Button>(tag).addTouchEventListener([this, fn](eng::ui::Widget*, eng::ui::TouchEventType t) {
            if (t == eng::ui::TouchEventType::Ended) (this->*fn)();
        });
    };
    bind(101, &GameLoseLayer::clickCloseBtn);
    bind(102, &GameLoseLayer::clickMenuBtn);
    bind(103, &GameLoseLayer::clickRestartBtn);
    ui.require<eng::ui::TextBMFont>(100).setString(std::to_string(g_GameInfo.runCoin));

    resultbank::bankRun(&ui.require<eng::Node>(105));
    ui.require<eng::ui::TextBMFont>(104).setString("+" + std::to_string(g_GameInfo.runDiamond));
    // Saving comes after bankRun, so whatever that call changed in the user data is part of what
    // is written.
    UserDataManager::getInstance().saveUserData();
    CallJniUtil::sendEvent("lose_level", CallJniUtil::levelJson(g_GameInfo.levelId));
    GameSound::getInstance()->playEffect("sound/game_lose.mp3", false);
    return ui.ok();
}

void GameLoseLayer::clickRestartBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    // Resuming comes before the leaving_ check, so even a repeated tap lifts a pause, while the
    // check stops a second navigation, also when restart and close are tapped one after the other.
    eng::Director::getInstance().resume();
    if (leaving_) return;
    leaving_ = true;
    nav::go(nav::Destination::Fight);
}

void GameLoseLayer::clickCloseBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::Director::getInstance().resume();
    if (leaving_) return;
    leaving_ = true;
    nav::go(nav::Destination::Map);
}

void GameLoseLayer::clickMenuBtn() { clickCloseBtn(); }
