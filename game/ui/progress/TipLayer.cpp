/*
 * Shows a short message in a pop-up of its own. The static show functions are the usual way in:
 * they create the layer, look up the text by key, set it, and post the finished tip for others to
 * put on screen. The close button only posts an event and leaves the removal to whoever listens.
 */
#include "game/ui/progress/TipLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/StringTable.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

std::shared_ptr<TipLayer> TipLayer::create() {
    auto layer = eng::make<TipLayer>();
    layer->init();
    return layer;
}

bool TipLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("tip_layer.csb");
    addChild(ui.root());
    tip_ = &ui.require<eng::ui::Text>(100);
    // Clears whatever text the layout holds, so a tip without setTipString shows nothing.
    tip_->setString("");
    ui.require<eng::ui::Button>(101).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickCloseBtn();
    });
    return ui.ok();
}

void TipLayer::setTipString(const std::string& text) {
    if (tip_) tip_->setString(text);
}

std::string TipLayer::getTipString() const { return tip_ ? tip_->getString() : std::string(); }

void TipLayer::clickCloseBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

void TipLayer::show(const std::string& key) {
    auto tip = create();
    tip->setTipString(UserDataManager::getInstance().getStringTextByKey(key));
    // The payload carries the tip itself, with its text already set; the layer is not added to any
    // scene here.
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(tip));
}

void TipLayer::show(const std::string& key, long long number) {
    auto tip = create();
    // The text is looked up first and the number put in afterwards, so the string table keeps one
    // entry for all numbers.
    tip->setTipString(fillNumber(UserDataManager::getInstance().getStringTextByKey(key), number));
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(tip));
}
