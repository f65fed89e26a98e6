#include "game/ui/progress/OpenBoxLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/BoxRewardLayer.h"

namespace {

const eng::Vec2 kBoxPosition(360, 640);

// Plays "open" then "loop" once each and calls `done` when "loop" ends.
// Without the box's skeleton data the reward is still paid, at once.
eng::NodePtr playBox(eng::SkeletonDataPtr data, const char* what, std::function<void()> done) {
    if (!data) {
        eng::log("OpenBoxLayer: no skeleton data for the ", what, "; paying without the animation");
        done();
        return nullptr;
    }
    auto box = eng::SkeletonAnimation::createWithData(std::move(data));
    box->setPosition(kBoxPosition);
    box->setAnimation(0, "open", false);
    box->addAnimation(0, "loop", false);
    box->setCompleteListener([done = std::move(done)](std::string_view animation, int) {
        if (animation == "loop") done();
    });
    return box;
}

}  // namespace

std::shared_ptr<OpenBoxLayer> OpenBoxLayer::create() {
    auto layer = eng::make<OpenBoxLayer>();
    layer->init();
    return layer;
}

void OpenBoxLayer::showCoinBox(int coins) {
    auto box = create();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) {
        box->box_ = Box::Coins;
        box->coins_ = coins;
        box->pay();
        return;
    }
    scene->addChild(box);
    box->openCoinBox(coins);
}

void OpenBoxLayer::showDiamondBox(int chestTag) {
    const int chest = chestTag - 100;
    UserDataManager& data = UserDataManager::getInstance();
    if (chest < 0 || chest > 3 || data.isLevelRewardBeGet(chest)) return;
    auto box = create();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) {
        box->box_ = Box::Chest;
        box->chestTag_ = chestTag;
        box->pay();
        return;
    }
    scene->addChild(box);
    box->openDiamondBox(chestTag);
}

bool OpenBoxLayer::init() {
    addChild(MaskLayer::create(0));
    return true;
}

void OpenBoxLayer::openCoinBox(int coins) {
    if (box_ != Box::None) return;
    box_ = Box::Coins;
    coins_ = coins;
    std::weak_ptr<eng::Node> self = shared_from_this();
    auto done = [self] {
        auto layer = std::static_pointer_cast<OpenBoxLayer>(self.lock());
        if (!layer) return;
        OpenBoxLayer* raw = layer.get();  // the timer lives and dies with the layer
        layer->scheduleOnce([raw](float) { raw->payCoins(); }, kLeaveDelay, "payCoins");
    };
    if (auto box = playBox(GameSkeletonCache::getInstance()->getCoinBoxData(), "coin box", done)) addChild(box);
}

void OpenBoxLayer::payCoins() {
    const bool first = !paid_;  // (leaving the scene pays, in onExit)
    removeFromParent();
    pay();
    if (first) BoxRewardLayer::show(BoxRewardLayer::Prize::Coins, coins_);
}

void OpenBoxLayer::pay() {
    if (paid_ || box_ == Box::None) return;
    paid_ = true;
    UserDataManager& data = UserDataManager::getInstance();
    if (box_ == Box::Coins) {
        data.setCoin(coins_);
        // The coins are part of the save at once, like every other reward.
        data.saveUserData();
        eng::NotificationCenter::getInstance().post(ev::kUpdateCoin);
    } else {
        data.getLevelReward(chestTag_ - 100);
        eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    }
}

void OpenBoxLayer::onExit() {
    eng::Layer::onExit();
    // The reward box's time is already stamped: a box taken off the screen
    // before its end (the scene going, the game closing) still pays.
    pay();
}

void OpenBoxLayer::openDiamondBox(int chestTag) {
    if (box_ != Box::None) return;
    box_ = Box::Chest;
    chestTag_ = chestTag;
    std::weak_ptr<eng::Node> self = shared_from_this();
    auto done = [self] {
        if (auto layer = std::static_pointer_cast<OpenBoxLayer>(self.lock())) layer->payChest();
    };
    auto box = playBox(GameSkeletonCache::getInstance()->getDiamondBoxData(), "chapter chest", done);
    if (!box) return;
    // On the scene itself: the opened chest outlasts the pop-up a moment,
    // then fades away (it would otherwise sit over the map, which scrolls
    // under it).
    chestBox_ = box;
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) {
        scene->addChild(box);
    } else {
        addChild(box);
    }
}

void OpenBoxLayer::payChest() {
    if (paid_) return;
    const int before = UserDataManager::getInstance().getDiamond();
    pay();
    const int won = UserDataManager::getInstance().getDiamond() - before;
    if (won > 0) BoxRewardLayer::show(BoxRewardLayer::Prize::Diamonds, won);
    if (eng::NodePtr box = chestBox_.lock())
        box->runAction(eng::Sequence::create(eng::DelayTime::create(kLeaveDelay + kChestLinger),
                                             eng::FadeOut::create(kChestFadeTime), eng::RemoveSelf::create()));
    scheduleOnce([this](float) { removeFromParent(); }, kLeaveDelay, "leave");
}
