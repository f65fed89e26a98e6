#pragma once
// Buying shields or skill charges with diamonds in the middle of a fight:
// one to nine at a time. When the diamonds do not cover the total, the shop
// opens on top and nothing is bought. The HUD pauses the game before it
// posts this pop-up on "popLayer"; leaving the screen resumes it.

#include <functional>
#include <memory>

#include "engine/scene/Layer.h"

namespace eng::ui { class Text; class TextBMFont; }

class BuyLayer : public eng::Layer {
public:
    static constexpr int kMinQuantity = 1;
    static constexpr int kMaxQuantity = 9;

    // itemId 6010 (shield) or 6008 (skill charge); unitPrice in diamonds.
    static std::shared_ptr<BuyLayer> create(int itemId, int unitPrice);
    ~BuyLayer() override;

    void clickSubBtn();
    void clickAddBtn();
    void clickBuyBtn();
    void clickCloseBtn();
    // Shows the player's diamonds (observer of "updateDiamond" while on screen).
    void updateDiamond();

    int getItemId() const { return itemId_; }
    int getUnitPrice() const { return unitPrice_; }
    int getQuantity() const { return quantity_; }
    int getTotal() const { return quantity_ * unitPrice_; }

    // Builds the shop screen posted on "popLayer" when diamonds run short
    // (the diamond shop unless replaced; a factory answering null only logs).
    using ShopFactory = std::function<eng::NodePtr()>;
    static void setShopFactory(ShopFactory factory);

    void onEnter() override;
    void onExit() override;

    BuyLayer(int itemId, int unitPrice) : itemId_(itemId), unitPrice_(unitPrice) {}

private:
    bool init();
    void showQuantity();
    void openShop();

    int itemId_;
    int unitPrice_;
    int quantity_ = kMinQuantity;
    eng::ui::TextBMFont* diamonds_ = nullptr;
    eng::ui::Text* quantityText_ = nullptr;
    eng::ui::TextBMFont* totalText_ = nullptr;
};
