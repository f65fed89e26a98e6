/*
 * Sells a chosen number of one item for diamonds. The minus and plus buttons change quantity_, and
 * showQuantity() redraws it with the total, which is computed from it each time and not stored.
 * clickBuyBtn() compares that total with the balance and either opens the shop or pays, hands out
 * the goods, saves and asks to be closed. The balance on show is redrawn by event between
 * onEnter() and onExit().
 */
#include "game/ui/progress/BuyLayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/store/ui/ShopLayer.h"

namespace {

constexpr int kSkillItem = 6008;
constexpr int kShieldItem = 6010;
constexpr const char* kClickSound = "sound/click_btn.mp3";

// The factory lives in a function-local static, built on first use, so setting it does not depend
// on the order in which globals start up. It stays empty until setShopFactory() fills it, and
// openShop() then falls back to ShopLayer.
BuyLayer::ShopFactory& shopFactory() {
    static BuyLayer::ShopFactory factory;
    return factory;
}

void click() { GameSound::getInstance()->playEffect(kClickSound, false); }

// The button's listener keeps its own copy of the action and runs it on release; the other touch
// phases do nothing.
void onEnded(eng::ui::Button& button, std::function<void()> action) {
    button.addTouchEventListener([action = std::move(action)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

}  // namespace

std::shared_ptr<BuyLayer> BuyLayer::create(int itemId, int unitPrice) {
    auto layer = eng::make<BuyLayer>(itemId, unitPrice);
    layer->init();
    return layer;
}

BuyLayer::~BuyLayer() = default;

void BuyLayer::setShopFactory(ShopFactory factory) { shopFactory() = std::move(factory); }

bool BuyLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("buy_layer.csb");
    addChild(ui.root());
    onEnded(ui.require<eng::ui::Button>(100), [this] { clickCloseBtn(); });
    onEnded(ui.require<eng::ui::Button>(101), [this] { clickBuyBtn(); });
    onEnded(ui.require<eng::ui::Button>(106), [this] { clickSubBtn(); });
    onEnded(ui.require<eng::ui::Button>(107), [this] { clickAddBtn(); });
    // These pointers do not own their nodes; the layout tree added above does. They must be set
    // before updateDiamond() and showQuantity() below, which skip a null pointer and would leave
    // the texts unfilled.
    diamonds_ = &ui.require<eng::ui::TextBMFont>(102);
    quantityText_ = &ui.require<eng::ui::Text>(103);
    totalText_ = &ui.require<eng::ui::TextBMFont>(104);
    ui.require<eng::Sprite>(105).setSpriteFrame("icon/item_" + std::to_string(itemId_) + ".png");
    updateDiamond();
    showQuantity();
    return ui.ok();
}

void BuyLayer::onEnter() {
    eng::Layer::onEnter();
    // Registered under this layer as key, so onExit() can take it off again; left behind, the
    // callback would use a destroyed layer.
    eng::NotificationCenter::getInstance().addObserver(this, ev::kUpdateDiamond,
                                                      [this](const eng::Payload&) { updateDiamond(); });
}

void BuyLayer::onExit() {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // The HUD paused the fight to open this; however the pop-up goes, the
    // game must not stay frozen behind it.
    eng::Director::getInstance().resume();
    eng::Layer::onExit();
}

void BuyLayer::updateDiamond() {
    if (diamonds_) diamonds_->setString(std::to_string(UserDataManager::getInstance().getDiamond()));
}

void BuyLayer::showQuantity() {
    if (quantityText_) quantityText_->setString("x" + std::to_string(quantity_));
    if (totalText_) totalText_->setString(std::to_string(getTotal()));
}

void BuyLayer::clickSubBtn() {
    // At the limit the tap is dropped before the click sound, so quantity_ stays within 1 to 9.
    if (quantity_ <= kMinQuantity) return;
    click();
    --quantity_;
    showQuantity();
}

void BuyLayer::clickAddBtn() {
    if (quantity_ >= kMaxQuantity) return;
    click();
    ++quantity_;
    showQuantity();
}

void BuyLayer::clickBuyBtn() {
    click();
    UserDataManager& data = UserDataManager::getInstance();
    const int total = getTotal();
    // Exactly enough is enough: three at 50 cost 150, so 150 diamonds buy and 149 open the shop.
    // This pop-up stays open then, with its quantity kept.
    if (data.getDiamond() < total) {
        click();
        openShop();
        return;
    }
    auto& center = eng::NotificationCenter::getInstance();
    if (itemId_ != kShieldItem && itemId_ != kSkillItem) {
        // Never take diamonds for something this pop-up cannot hand out.
        eng::log("BuyLayer: item ", itemId_, " is not sold here; nothing bought");
        center.post(ev::kClickBackBtn);
        return;
    }
    // The argument is the change to the balance, hence the minus sign; the calls below likewise
    // pass just the number bought.
    data.setDiamond(-total);
    if (itemId_ == kShieldItem) {
        data.setShieldNum(quantity_);
        center.post(ev::kBuyShield);
    } else {
        data.setSkillNum(quantity_);
        center.post(ev::kBuySkill);
    }
    // Saved after both the payment and the goods are in the data, so one save holds the two
    // together.
    data.saveUserData();
    center.post(ev::kClickBackBtn);
}

void BuyLayer::clickCloseBtn() {
    click();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

void BuyLayer::openShop() {
    const ShopFactory& factory = shopFactory();
    eng::NodePtr shop = factory ? factory() : ShopLayer::create();
    if (!shop) {
        eng::log("BuyLayer: the shop is not available; nothing bought");
        return;
    }
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(shop));
}
