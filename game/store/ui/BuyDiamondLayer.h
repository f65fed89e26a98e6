#pragma once
// The purchase dialog the host asks for (showPurchaseLayer): the product's
// description, OK, cancel and, when the host wants it, its CGV button. OK
// goes straight to the payment, or to a second confirmation when the host
// requires one.

#include <memory>

#include "game/store/ui/PurchaseDialog.h"

class BuyDiamondLayer : public PurchaseDialog {
public:
    static std::shared_ptr<BuyDiamondLayer> create(int productId);

    void clickOkBtn() override;

    explicit BuyDiamondLayer(int productId) : PurchaseDialog(productId) {}
};
