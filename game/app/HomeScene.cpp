/*
 * Assembles the home screen and starts its looping music. The loading layer is added after the
 * home layer, so it draws on top until loading is over.
 */
#include "game/app/HomeScene.h"

#include "engine/platform/HostTurn.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSound.h"
#include "game/app/HomeLayer.h"
#include "game/app/LoadingLayer.h"

std::shared_ptr<HomeScene> HomeScene::create() {
    auto scene = eng::make<HomeScene>();
    scene->init();
    return scene;
}

void HomeScene::init() {
    addChild(HomeLayer::create());
    eng::giveHostTurn();
    if (!g_GameInfo.homeReady) addChild(LoadingLayer::create());
    GameSound::getInstance()->playMusic("sound/home_bg.mp3", true);
}
