#include "game/store/ui/PurchaseDialog.h"

#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "game/core/GameInfo.h"
#include "game/store/CallJniUtil.h"
#include "game/store/StorePause.h"
#include "game/store/ui/WaitingLayer.h"

PurchaseDialog::PurchaseDialog(int productId) : StoreScreen(true), productId_(productId) {
    setTag(CallJniUtil::kProductDialogTag);
}

bool PurchaseDialog::init(const std::string& message) {
    const int id = productId_;
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("confirm_layer.csb");
    addChild(ui.root());
    onTap(ui.require<eng::ui::Button>(kCloseTag), [this] { clickCloseBtn(); });
    onTap(ui.require<eng::ui::Button>(kOkTag), [this] { clickOkBtn(); });
    eng::ui::Button& cgv = ui.require<eng::ui::Button>(kCgvTag);
    onTap(cgv, [this] { clickCgvBtn(); });
    eng::ui::Text& cgvText = ui.require<eng::ui::Text>(kCgvTextTag);
    cgvText.setString(CallJniUtil::getCgvBtnText(id));
    const bool showCgv = CallJniUtil::isShowCgvBtn(id);
    cgv.setVisible(showCgv);
    cgvText.setVisible(showCgv);
    ui.require<eng::ui::Text>(kTextTag).setString(message);
    ui.require<eng::ui::Text>(kOkTextTag).setString(CallJniUtil::getOkBtnText(id));
    ui.require<eng::ui::Text>(kCancelTextTag).setString(CallJniUtil::getCancelBtnText(id));
    return ui.ok();
}

void PurchaseDialog::clickCloseBtn() { postBack(); }

void PurchaseDialog::clickCgvBtn() { CallJniUtil::payForCgv(); }

void PurchaseDialog::payNow() {
    // The dialog goes first: a host that answers the payment at once then
    // finds the waiting screen up and puts its result on top of the stack,
    // where closing the dialog cannot take it away. The extra hold keeps the
    // loop paused across the hand-over.
    const int id = productId_;
    StorePause::hold();
    postBack();
    WaitingLayer::show(id);
    // A payment no host took would leave the waiting screen up (and the
    // game paused) for good: it fails at once instead, with the host's
    // failure text.
    if (!CallJniUtil::payItem(id)) CallJniUtil::payResult(id, 0, false);
    StorePause::release();
}

void PurchaseDialog::onExit() {
    StoreScreen::onExit();
    if (cancelPending_ && g_GameInfo.exitOnCancel) eng::Director::getInstance().end();
}
