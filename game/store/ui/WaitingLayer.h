#pragma once
// The waiting screen between the player's OK and the host's payment result:
// the host's waiting text over the mask. It sits on the running scene (not
// on the pop-up stack) with the tag the payment result removes.

#include <memory>

#include "game/store/ui/StoreScreen.h"

class WaitingLayer : public StoreScreen {
public:
    static constexpr int kTextTag = 100;
    static constexpr int kDrawOrder = 1000;

    static std::shared_ptr<WaitingLayer> create(int productId);
    // Puts a waiting screen for the product on the running scene, in place
    // of one already there.
    static void show(int productId);

    int getProductId() const { return productId_; }

    explicit WaitingLayer(int productId) : StoreScreen(true), productId_(productId) {}

private:
    bool init();
    int productId_;
};
