/*
 * Builds the home screen and leads from it to the map or straight into a fight. init() puts up the
 * pictures and figures, then either adds the play button at once or waits for the loading-over
 * event, which also switches the back key on. A tap on Play reaches leaveForPlay() directly, or
 * through ContentLoader's callback when content is still on its way. g_GameInfo.homeReady carries
 * the end of loading over to later home screens.
 */
#include "game/app/HomeLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/HostTurn.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/app/ContentLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/QuitGameLayer.h"

std::shared_ptr<HomeLayer> HomeLayer::create() {
    auto layer = eng::make<HomeLayer>();
    layer->init();
    return layer;
}

HomeLayer::~HomeLayer() = default;

void HomeLayer::init() {
    auto bg = eng::Sprite::create("bg/home_bg.jpg");
    bg->setPosition(360, 640);
    addChild(bg);

    GameSkeletonCache* cache = GameSkeletonCache::getInstance();
    auto title = eng::SkeletonAnimation::createWithData(cache->getHomeLayerData());
    title->setPosition(360, 640);
    title->setAnimation(0, "animation", true);
    addChild(title);

    struct Figure { int id; float x, y; };
    // Added from back to front: 1001 comes last and so draws over the other two where they
    // overlap.
    for (Figure f : {Figure{1003, 320, 800}, Figure{1002, 500, 640}, Figure{1001, 350, 420}}) {
        auto role = eng::SkeletonAnimation::createWithData(cache->getUIRoleDataById(f.id));
        role->setPosition(f.x, f.y);
        role->setSkin("2");
        role->setAnimation(0, "fly", true);
        addChild(role);
        eng::giveHostTurn();
    }

    // The back key listens from the start but acts only once loading is over.
    keys_ = eng::KeyListener::create();
    keys_->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(static_cast<int>(key)); };
    addKeyListener(keys_);

    // On a later visit HomeScene adds no loading layer, so no event would come; waiting for it
    // would leave the screen without a play button.
    if (g_GameInfo.homeReady) {
        addPlayButton();
    } else {
        keys_->setEnabled(false);
        eng::NotificationCenter::getInstance().addObserver(this, ev::kLoadingOver,
                                                           [this](const eng::Payload&) { loadingOver(); });
    }
}

void HomeLayer::loadingOver() {
    g_GameInfo.homeReady = true;
    addPlayButton();
    keys_->setEnabled(true);
}

void HomeLayer::addPlayButton() {
    // Both init() and the public loadingOver() lead here; the tag check keeps a repeated call from
    // stacking a second button.
    if (getChildByTag(kPlayButtonTag)) return;
    const char* picture = "home_layer/play_btn.png";
    auto play = eng::ui::Button::create(picture, picture, picture);
    play->setPosition(360, 110);
    play->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickPlayBtn();
    });
    addChild(play, 1, kPlayButtonTag);
}

void HomeLayer::clickPlayBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    // A second tap before the scene swaps would only build a scene to throw away.
    if (playPressed_) return;
    // Not reset anywhere, so Play works once per layer; each path of leaveForPlay() ends in a new
    // scene.
    playPressed_ = true;
    ContentLoader& content = ContentLoader::get();
    if (!content.done()) {
        // The map and the fights need the content still on its way: the
        // loading bar shows until it is in, then Play goes on by itself.
        if (auto* play = getChildByTag(kPlayButtonTag)) play->setVisible(false);
        addChild(ContentWaitLayer::create(), 50, kContentWaitTag);
        // The callback may run after this layer is gone, so it must not keep a plain pointer. The
        // parent check below also covers a layer that is still held but already off the screen,
        // which must not change scenes.
        std::weak_ptr<HomeLayer> self = std::static_pointer_cast<HomeLayer>(ptr());
        content.whenDone([self] {
            if (auto layer = self.lock(); layer && layer->getParent()) layer->leaveForPlay();
        });
        return;
    }
    leaveForPlay();
}

void HomeLayer::leaveForPlay() {
    // Only there when Play had to wait for content; on the direct path the lookup finds nothing.
    if (auto* wait = getChildByTag(kContentWaitTag)) wait->removeFromParent();
    if (UserDataManager::getInstance().getGuideStage() > 0) {
        nav::go(nav::Destination::Map);
    } else {
        // Has to be set before the next line, since refuseUnplayableFight() reads the level from
        // here. If it refuses, it has already gone to the map itself.
        g_GameInfo.levelId = 0;
        if (!nav::refuseUnplayableFight()) nav::go(nav::Destination::Fight);
    }
}

void HomeLayer::onKeyReleased(int key) {
    if (key != static_cast<int>(eng::KeyCode::Back)) return;
    // One dialog at a time: a second back key closes the open one.
    for (const eng::NodePtr& child : getChildren()) {
        if (auto* quit = dynamic_cast<QuitGameLayer*>(child.get())) {
            quit->clickCancelBtn();
            return;
        }
    }
    // Draw order 100 puts the dialog above the play button at 1 and the loading bar at 50.
    addChild(QuitGameLayer::create(), 100);
}
