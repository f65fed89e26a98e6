/*
 * Fills the pop-up from the prize and amount, then plays its entrance. The static show() wraps
 * create() and sends the finished layer out as an event payload, so nothing here adds it to a
 * scene. init() sets the icon's picture and the amount's text before it calls showPrize(), which
 * measures the icon and reads the scales the layout gave both nodes. The OK button leads to
 * clickOkBtn(), which asks for the close by event and does not remove the layer itself.
 */
#include "game/ui/progress/BoxRewardLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

std::shared_ptr<BoxRewardLayer> BoxRewardLayer::create(Prize prize, int amount) {
    auto layer = eng::make<BoxRewardLayer>();
    layer->init(prize, amount);
    return layer;
}

void BoxRewardLayer::show(Prize prize, int amount) {
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(create(prize, amount)));
}

bool BoxRewardLayer::init(Prize prize, int amount) {
    prize_ = prize;
    amount_ = amount;
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("box_reward_layer.csb");
    addChild(ui.root());
    const bool coins = prize == Prize::Coins;
    UserDataManager& data = UserDataManager::getInstance();
    // The shared prefix picks both texts: coins read "box_reward_coin_title" and
    // "box_reward_coin_text", so a new kind of prize needs both keys.
    const std::string key = coins ? "box_reward_coin_" : "box_reward_diamond_";
    ui.require<eng::ui::Text>(100).setString(data.getStringTextByKey(key + "title"));
    ui.require<eng::Sprite>(101).setSpriteFrame(coins ? "icon/item_6000.png" : "icon/item_6002.png");
    ui.require<eng::ui::TextBMFont>(102).setString("+" + std::to_string(amount));
    ui.require<eng::ui::Text>(104).setString(data.getStringTextByKey(key + "text"));
    showPrize(ui.require<eng::Sprite>(101), ui.require<eng::ui::TextBMFont>(102));
    ui.require<eng::ui::Button>(kOkTag).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickOkBtn();
    });
    GameSound::getInstance()->playEffect("sound/get_reward.mp3", false);
    return ui.ok();
}

void BoxRewardLayer::showPrize(eng::Node& icon, eng::Node& amount) {
    // The prize bursts in: light opens and turns behind it, the icon jumps
    // out a little too big and settles, then the amount lands. Only what is
    // drawn moves; the OK button stands still from the first frame.
    if (eng::SkeletonDataPtr data = GameSkeletonCache::getInstance()->getLotteryRewardData()) {
        // The lucky wheel's burst of light, smaller, behind the icon.
        auto burst = eng::SkeletonAnimation::createWithData(std::move(data));
        // The burst is a child of the icon, so half the icon's size is its centre, and it grows
        // with the icon from nothing. Without skeleton data the icon and amount still animate.
        const eng::Size size = icon.getContentSize();
        burst->setPosition(size.width / 2, size.height / 2);
        burst->setScale(kBurstScale);
        // "start" plays once; "loop" is queued on the same track 0 and follows it.
        burst->setAnimation(0, "start", false);
        burst->addAnimation(0, "loop", true);
        icon.addChild(burst, -1);
    }
    // Read the layout's scale before zeroing it, since it is the size to settle at. A scale of 0.8
    // peaks at 1.04 and is back at 0.8 after 0.28 seconds.
    const float iconScale = icon.getScale();
    icon.setScale(0.0f);
    icon.runAction(eng::Sequence::create(eng::ScaleTo::create(0.18f, iconScale * 1.3f),
                                         eng::ScaleTo::create(0.1f, iconScale)));
    // The amount starts at 0.12 seconds, while the icon is still growing, and settles at 0.34,
    // just after it.
    const float amountScale = amount.getScale();
    amount.setScale(0.0f);
    amount.runAction(eng::Sequence::create(eng::DelayTime::create(0.12f),
                                           eng::ScaleTo::create(0.14f, amountScale * 1.2f),
                                           eng::ScaleTo::create(0.08f, amountScale)));
}

void BoxRewardLayer::clickOkBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}
