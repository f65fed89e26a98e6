/*
 * Builds the purchase dialog around the host's description (state 1). OK pays at once for a
 * product that is free or needs no second confirmation; for others it swaps this dialog for a
 * ConfirmLayer.
 */
#include "game/store/ui/BuyDiamondLayer.h"

#include "engine/events/NotificationCenter.h"
#include "game/core/GameEvents.h"
#include "game/store/CallJniUtil.h"
#include "game/store/StorePause.h"
#include "game/store/ui/ConfirmLayer.h"

std::shared_ptr<BuyDiamondLayer> BuyDiamondLayer::create(int productId) {
    auto layer = eng::make<BuyDiamondLayer>(productId);
    layer->init(CallJniUtil::getPayDes(productId, 1));
    return layer;
}

void BuyDiamondLayer::clickOkBtn() {
    // Cleared before the dialog closes: onExit ends the application for one that leaves still
    // cancelled while exitOnCancel is set.
    cancelPending_ = false;
    const int id = productId_;
    if (CallJniUtil::isFree(id) || !CallJniUtil::isNeedComAgain(id)) {
        payNow();
        return;
    }
    // The confirmation takes over the pause the moment this dialog goes.
    StorePause::hold();
    postBack();
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(ConfirmLayer::create(id)));
    StorePause::release();
}
