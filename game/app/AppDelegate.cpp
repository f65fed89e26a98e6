#include "game/app/AppDelegate.h"

#include "engine/director/Director.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/app/LoadingScene.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"

namespace app {

eng::ScenePtr applicationDidFinishLaunching() {
    // The view, the frame interval and the design resolution belong to the
    // platform the program opened before calling here.
    UserDataManager::startUp();  // creates "userData.dat" with its defaults on a first start
    GameHelp::refreshFreeLottery();
    g_GameInfo.homeReady = false;
    return LoadingScene::create();
}

void applicationDidEnterBackground() {
    applicationLostFocus();
    eng::Director::getInstance().stopAnimation();
}

void applicationLostFocus() {
    // A fight left behind would play on unseen: it waits on the pause screen.
    if (auto* fight = dynamic_cast<FightScene*>(eng::Director::getInstance().getRunningScene())) fight->pauseForBackground();
}

void applicationWillEnterForeground() { eng::Director::getInstance().startAnimation(); }

}  // namespace app
