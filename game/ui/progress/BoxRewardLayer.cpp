#include "game/ui/progress/BoxRewardLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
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
    ui.require<eng::ui::Text>(100).setString(coins ? "Gift box" : "Chapter chest");
    ui.require<eng::Sprite>(101).setSpriteFrame(coins ? "icon/item_6000.png" : "icon/item_6002.png");
    ui.require<eng::ui::TextBMFont>(102).setString("+" + std::to_string(amount));
    ui.require<eng::ui::Text>(104).setString(coins ? "coins added to your purse" : "diamonds added to your purse");
    ui.require<eng::ui::Button>(kOkTag).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickOkBtn();
    });
    GameSound::getInstance()->playEffect("sound/get_reward.mp3", false);
    return ui.ok();
}

void BoxRewardLayer::clickOkBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}
