/*
 * Fills a list with one panel per pickup, each wrapped around its own copy of the row layout. The
 * row index picks the name picture and the description text, while the item id picks the icon and
 * the number filled into that text. Closing only posts an event, so whoever listens has to remove
 * the layer.
 */
#include "game/ui/progress/ItemDesLayer.h"

#include <string>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/StringTable.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

std::shared_ptr<ItemDesLayer> ItemDesLayer::create() {
    auto layer = eng::make<ItemDesLayer>();
    layer->init();
    return layer;
}

bool ItemDesLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("item_des_layer.csb");
    addChild(ui.root());
    list_ = &ui.require<eng::ui::ListView>(100);
    list_->setScrollBarEnabled(false);
    ui.require<eng::ui::Button>(101).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickCloseBtn();
    });
    for (int i = 0; i < kRows; ++i) list_->pushBackCustomItem(createItemNode(i));
    return ui.ok();
}

eng::NodePtr ItemDesLayer::createItemNode(int i) {
    auto panel = eng::ui::Layout::create();
    // The list spaces its rows by the size of these panels, so the height of 160 sets the row
    // pitch, and y 80 puts the row's root halfway up.
    panel->setContentSize(eng::Size(520, 160));
    eng::ui::LayoutRef row = eng::ui::LayoutRef::load("item_des_node.csb");
    row.root()->setPosition(eng::Vec2(270, 80));
    panel->addChild(row.root());

    // Both numbers are needed: row 3 uses item_name_3.png and the text "item_des_[3]", but icon
    // item_6003.png and the data of item 6003.
    const int id = kFirstItemId + i;
    const std::string n = std::to_string(i);
    row.require<eng::Sprite>(100).setSpriteFrame("role_layer/item_name_" + n + ".png");
    row.require<eng::Sprite>(102).setSpriteFrame("icon/item_" + std::to_string(id) + ".png");
    UserDataManager& data = UserDataManager::getInstance();
    row.require<eng::ui::Text>(101).setString(
        fillNumber(data.getStringTextByKey("item_des_[" + n + "]"), data.getItemDataById(id)));
    return panel;
}

void ItemDesLayer::clickCloseBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}
