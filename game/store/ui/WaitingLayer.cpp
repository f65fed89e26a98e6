/*
 * Builds the waiting screen from the host's text for state 3 and keeps at most one on the running
 * scene, found by its tag. As a StoreScreen it holds the pause while it is there.
 */
#include "game/store/ui/WaitingLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "game/store/CallJniUtil.h"

std::shared_ptr<WaitingLayer> WaitingLayer::create(int productId) {
    auto layer = eng::make<WaitingLayer>(productId);
    layer->init();
    return layer;
}

bool WaitingLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("waiting_layer.csb");
    addChild(ui.root());
    ui.require<eng::ui::Text>(kTextTag).setString(CallJniUtil::getPayDes(productId_, 3));
    return ui.ok();
}

void WaitingLayer::show(int productId) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // With no scene nothing is shown, yet payNow still goes on to start the payment.
    if (!scene) return;
    // One payment result removes one waiting screen: never leave a second behind it.
    while (eng::Node* old = scene->getChildByTag(CallJniUtil::kWaitingTag)) old->removeFromParent();
    scene->addChild(create(productId), kDrawOrder, CallJniUtil::kWaitingTag);
}
