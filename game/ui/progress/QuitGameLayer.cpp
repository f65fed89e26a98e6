/*
 * Asks the player to confirm leaving the game: the message depends on whether the latest save
 * failed, one button ends the director, and the other just takes this layer off its parent.
 */
#include "game/ui/progress/QuitGameLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "game/data/UserDataManager.h"

std::shared_ptr<QuitGameLayer> QuitGameLayer::create() {
    auto layer = eng::make<QuitGameLayer>();
    layer->init();
    return layer;
}

bool QuitGameLayer::init() {
    using eng::ui::TouchEventType;
    // The layout has to hold a Text tagged 100 for the message and Buttons tagged 101 (quit) and
    // 102 (stay).
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("quit_layer.csb");
    addChild(ui.root());
    // Only promise a saved game when the latest save went through.
    const char* key = UserDataManager::lastSaveFailed() ? "tip_str_[12]" : "tip_str_[8]";
    ui.require<eng::ui::Text>(100).setString(UserDataManager::getInstance().getStringTextByKey(key));
    // Acts on Ended alone, so pressing down does nothing yet; the bare this is captured by a
    // button in this layer's own tree.
    ui.require<eng::ui::Button>(101).addTouchEventListener([this](eng::ui::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) clickOkBtn();
    });
    ui.require<eng::ui::Button>(102).addTouchEventListener([this](eng::ui::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) clickCancelBtn();
    });
    return ui.ok();
}

void QuitGameLayer::clickOkBtn() {
    // The save record is written as things change; nothing is pending here.
    eng::Director::getInstance().end();
}

void QuitGameLayer::clickCancelBtn() { removeFromParent(); }
