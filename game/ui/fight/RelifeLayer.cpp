/*
 * Shows how many revive items are left and offers two ways out, both of which lift the director's
 * pause. Confirming spends an item and posts kRoleRelife, leaving the revival itself to whoever
 * listens. Cancelling spends nothing and goes to the lose screen.
 */
#include "game/ui/fight/RelifeLayer.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

std::shared_ptr<RelifeLayer> RelifeLayer::create() {
    auto layer = eng::make<RelifeLayer>();
    layer->init();
    return layer;
}

void RelifeLayer::createMaskLayer() { addChild(MaskLayer::create(200), -1); }

bool RelifeLayer::init() {
    createMaskLayer();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("relife_layer.csb");
    addChild(ui.root());
    ui.require<eng::ui::Button>(100).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickConfirmBtn();
    });
    ui.require<eng::ui::Button>(101).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickCancelBtn();
    });
    UserDataManager& data = UserDataManager::getInstance();
    // Read once while the layer is built: three items held give "(3)". The text isn't refreshed
    // after confirming, since the layer is removed then.
    countText_ = "(" + std::to_string(data.getRelifeItemNum()) + ")";
    ui.require<eng::ui::TextBMFont>(102).setString(countText_);
    ui.require<eng::ui::Text>(103).setString(data.getStringTextByKey("tip_str_[2]"));
    ui.require<eng::Sprite>(104).setSpriteFrame("icon/item_drop_6004.png");
    return ui.ok();
}

// Expects at least one item to be held, as the count isn't checked here.
void RelifeLayer::clickConfirmBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    UserDataManager& data = UserDataManager::getInstance();
    data.addRelifeItemNum(-1);
    eng::Director::getInstance().resume();
    // May release the layer, so the lines below use only singletons and the local reference to the
    // user data, no members.
    removeFromParent();
    eng::NotificationCenter::getInstance().post(ev::kRoleRelife);
    // Comes after the item was taken off, so the lower count is what gets written.
    data.saveUserData();
}

void RelifeLayer::clickCancelBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::Director::getInstance().resume();
    nav::go(nav::Destination::LoseScreen);
    // Kept last, as the layer may not outlive it.
    removeFromParent();
}
