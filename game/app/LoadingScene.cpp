/*
 * Shows the logo while data for the next screens is prepared, then moves to the home screen.
 * init() parses the home skeletons at once, and a one-shot timer hands this scene to
 * LoadingLayer::loadBehindLogo(), which schedules its further steps on it.
 */
#include "game/app/LoadingScene.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/HostTurn.h"
#include "engine/scene/Sprite.h"
#include "game/app/LoadingLayer.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/Navigation.h"

std::shared_ptr<LoadingScene> LoadingScene::create() {
    auto scene = eng::make<LoadingScene>();
    scene->init();
    return scene;
}

void LoadingScene::init() {
    auto logo = eng::Sprite::create("logo.png");
    logo->setPosition(360, 640);
    addChild(logo);
    eng::giveHostTurn();
    GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
    // The logo's time is the loading screen's head start, from the step
    // after the logo's first frame, which goes out first.
    scheduleOnce([this](float) { LoadingLayer::loadBehindLogo(*this); }, 1.5f * eng::Director::kFrameTime,
                 "headStart");
    // Home follows 0.8 + 0.5 = 1.3 seconds after the sequence starts, however far the head start
    // has got.
    logo->runAction(eng::Sequence::create(
        eng::DelayTime::create(kLogoWait), eng::FadeOut::create(kLogoFade),
        eng::CallFunc::create([] { nav::go(nav::Destination::Home); })));
}
