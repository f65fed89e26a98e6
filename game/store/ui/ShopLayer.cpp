/*
 * Fills the shop with one row per pack the host sells and passes a tapped pack's product number to
 * the host's purchase page. Everything is read once in init, so a later change of price or stock
 * shows only in a newly created layer.
 */
#include "game/store/ui/ShopLayer.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/store/CallJniUtil.h"

std::shared_ptr<ShopLayer> ShopLayer::create() {
    auto layer = eng::make<ShopLayer>();
    layer->init();
    return layer;
}

bool ShopLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("shop_layer.csb");
    addChild(ui.root());
    onTap(ui.require<eng::ui::Button>(kCloseTag), [this] { clickCloseBtn(); });
    bool ok = ui.ok();

    bool anyOnSale = false;
    for (int i = 0; i < kItemCount; ++i) {
        const int product = productOf(i);
        // A skipped pack leaves its slot empty, since the position comes from i and not from a
        // running count: without pack 1, pack 2 still stands at y 540. Its items_ entry stays
        // null, which getItem returns and clickBuyBtn checks.
        if (!CallJniUtil::isOnSale(product)) continue;
        anyOnSale = true;
        eng::ui::LayoutRef item = eng::ui::LayoutRef::load("shop_item_node.csb");
        eng::Node& node = *item.root();
        node.setPosition(itemPosition(i));
        addChild(item.root());
        // A plain pointer: the child list added to above is what keeps the node alive.
        items_[i] = &node;

        item.require<eng::Sprite>(kIconTag).setSpriteFrame("sdk_layer/shop_icon_" + std::to_string(i + 1) + ".png");
        onTap(item.require<eng::ui::Button>(kBuyTag), [this, i] { clickBuyBtn(i); });
        item.require<eng::ui::TextBMFont>(kPriceTag).setString(CallJniUtil::getItemPrice(product));

        auto diamonds =
            eng::CharMapLabel::create(std::to_string(CallJniUtil::getPayCount(product)), "bmfont/shop_num.png", 37, 52, '0');
        diamonds->setAnchorPoint({0.0f, 0.5f});
        diamonds->setPosition(-140.0f, 0.0f);
        diamonds->setExtraKerning(-4.0f);
        node.addChild(diamonds);
        ok = ok && item.ok();
    }
    ui.require<eng::ui::Text>(kClosedTextTag).setVisible(!anyOnSale);
    return ok && ui.ok();
}

eng::Node* ShopLayer::getItem(int index) const {
    return index >= 0 && index < kItemCount ? items_[index] : nullptr;
}

void ShopLayer::clickCloseBtn() { postBack(); }

void ShopLayer::clickBuyBtn(int index) {
    if (index < 0 || index >= kItemCount || !items_[index]) return;
    CallJniUtil::showPurchasePage(productOf(index));
}
