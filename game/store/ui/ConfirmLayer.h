#pragma once
// The second confirmation some products need: the host's confirmation text;
// only its OK starts the payment. Closing it leaves the purchase cancelled.

#include <memory>

#include "game/store/ui/PurchaseDialog.h"

class ConfirmLayer : public PurchaseDialog {
public:
    static std::shared_ptr<ConfirmLayer> create(int productId);

    void clickOkBtn() override;

    explicit ConfirmLayer(int productId) : PurchaseDialog(productId) {}
};
