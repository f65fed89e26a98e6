/*
 * Shows the host's confirmation text; OK clears the cancelled mark before payNow closes the
 * dialog, so onExit does not end the application.
 */
#include "game/store/ui/ConfirmLayer.h"

#include "game/store/CallJniUtil.h"

std::shared_ptr<ConfirmLayer> ConfirmLayer::create(int productId) {
    auto layer = eng::make<ConfirmLayer>(productId);
    layer->init(CallJniUtil::getConfirmText(productId));
    return layer;
}

void ConfirmLayer::clickOkBtn() {
    cancelPending_ = false;
    payNow();
}
