#pragma once
// The diamond shop: four packs, each with its icon, the diamonds it grants
// and its price, all as the host tells them. A pack's buy button hands the
// product to the host's purchase page; the host then asks for the purchase
// dialog. Packs the host does not sell are left out; with none on sale (no
// store host on this device) the shop says so instead of listing the
// bridge's placeholder answers. Opened with "popLayer"; the close button
// posts "clickBackBtn".

#include <memory>

#include "game/store/ui/StoreScreen.h"

class ShopLayer : public StoreScreen {
public:
    static constexpr int kItemCount = 4;
    static constexpr int kCloseTag = 162;
    static constexpr int kIconTag = 100;
    static constexpr int kBuyTag = 101;
    static constexpr int kPriceTag = 102;
    static constexpr int kClosedTextTag = 163;  // "not available here", shown with no pack on sale

    static std::shared_ptr<ShopLayer> create();

    // Shop item `index` (0..3) sells product index + 3.
    static int productOf(int index) { return index + 3; }
    // Where item `index` stands on the screen.
    static eng::Vec2 itemPosition(int index) { return {380.0f, 800.0f - 130.0f * static_cast<float>(index)}; }

    void clickCloseBtn();
    void clickBuyBtn(int index);

    // Item `index`'s node (null when out of range or not on sale).
    eng::Node* getItem(int index) const;

    ShopLayer() : StoreScreen(false) {}

private:
    bool init();
    eng::Node* items_[kItemCount] = {};
};
