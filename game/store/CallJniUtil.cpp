/*
 * Passes the game's store requests to the current host and brings the host's answers back into the
 * game. Queries go straight through and swap a missing answer for a fixed one. In the other
 * direction, payResult() splits into success and failure, which both clear the waiting screen and
 * show a note, while dialog requests end in showPurchaseLayer(). One shared bridge object holds
 * the host and the two optional makers that replace the default screens.
 */
#include "game/store/CallJniUtil.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "game/store/StorePause.h"
#include "game/store/ui/BuyDiamondLayer.h"
#include "game/store/ui/PurchaseDialog.h"
#include "game/store/ui/ResultLayer.h"

namespace {
struct Bridge {
    std::shared_ptr<HostApp> host = std::make_shared<NoHostApp>();
    std::function<void(int)> purchaseDialog;
    std::function<void(const std::string&)> resultNote;
};
// Built on first use, so it is ready however early a caller reaches it.
Bridge& bridge() {
    static Bridge b;
    return b;
}
// Does nothing without a running scene or a waiting screen, so a result may also arrive when none
// is shown.
void removeWaiting() {
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        if (eng::Node* waiting = scene->getChildByTag(CallJniUtil::kWaitingTag)) waiting->removeFromParent();
}
// A maker that is set takes the text alone and the default result screen is not created; the id is
// used only by that screen.
void showNote(int id, const std::string& text) {
    if (bridge().resultNote) {
        bridge().resultNote(text);
        return;
    }
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(ResultLayer::create(text, id)));
}
void showDialog(int id) {
    if (bridge().purchaseDialog) {
        bridge().purchaseDialog(id);
        return;
    }
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(BuyDiamondLayer::create(id)));
}
}  // namespace

void CallJniUtil::setHost(std::shared_ptr<HostApp> host) {
    bridge().host = host ? std::move(host) : std::make_shared<HostApp>();
}
// Never null: the bridge starts with a NoHostApp, and setHost() puts a plain HostApp in place of a
// null. The calls below rely on this.
HostApp* CallJniUtil::host() { return bridge().host.get(); }

void CallJniUtil::showPurchasePage(int id) { host()->showPurchasePage(id); }
bool CallJniUtil::payItem(int id) { return host()->payItem(id); }
void CallJniUtil::payForCgv() { host()->payForCgv(); }
int CallJniUtil::getPayCount(int id) { return host()->getPayCount(id).value_or(1); }
std::string CallJniUtil::getItemPrice(int id) { return host()->getItemPrice(id).value_or("99,99"); }
// Asks the host directly, because getPayCount() and getItemPrice() of this class would answer 1
// and "99,99" even for a product the host does not know.
bool CallJniUtil::isOnSale(int id) { return host()->getPayCount(id).has_value() && host()->getItemPrice(id).has_value(); }
std::string CallJniUtil::getPayDes(int id, int state) { return host()->getPayDes(id, state).value_or("get Pay Des."); }
std::string CallJniUtil::getOkBtnText(int id) { return host()->getOkBtnText(id).value_or("OK"); }
std::string CallJniUtil::getCancelBtnText(int id) { return host()->getCancelBtnText(id).value_or("CANCEL"); }
std::string CallJniUtil::getCgvBtnText(int id) { return host()->getCgvBtnText(id).value_or("CGV"); }
std::string CallJniUtil::getConfirmText(int id) { return host()->getConfirmText(id).value_or(""); }
bool CallJniUtil::isShowCgvBtn(int id) { return host()->isShowCgvBtn(id).value_or(false); }
bool CallJniUtil::isFree(int id) { return host()->isFree(id).value_or(false); }
bool CallJniUtil::isNeedComAgain(int id) { return host()->isNeedComAgain(id).value_or(false); }
int CallJniUtil::ispaySMSOk() { return host()->ispaySMSOk().value_or(1); }
// An empty optional is not equal to 1, so a missing answer counts as no.
bool CallJniUtil::offersSMS() { return host()->ispaySMSOk() == 1; }
void CallJniUtil::payForSMS() { host()->payForSMS(); }
void CallJniUtil::sendEvent(const std::string& name, const std::string& data) { host()->sendEvent(name, data); }
void CallJniUtil::sendAddProperty(const std::string& name, int n) { host()->sendAddProperty(name, n); }

std::string CallJniUtil::levelJson(int level) {
    // Ample room: the longest int gives {"level_num":-2147483648}, 25 characters.
    char text[48];
    std::snprintf(text, sizeof text, "{\"level_num\":%d}", level);
    return text;
}

void CallJniUtil::setPurchaseDialogMaker(std::function<void(int)> maker) { bridge().purchaseDialog = std::move(maker); }
void CallJniUtil::setResultNoteMaker(std::function<void(const std::string&)> maker) {
    bridge().resultNote = std::move(maker);
}

// Any code above 0 means paid. Zero and negative codes are failures, and the code itself then
// picks the message text through getPayDes().
void CallJniUtil::payResult(int id, int code, bool silent) {
    if (code > 0)
        paymentOK(id, silent);
    else
        paymentFailed(id, code);
}

void CallJniUtil::paymentOK(int id, bool silent) {
    // Held across the hand-over from the waiting screen to the result.
    StorePause::hold();
    removeWaiting();
    UserDataManager& data = UserDataManager::getInstance();
    data.setDiamond(getPayCount(id));
    data.saveUserData();
    eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    // A silent payment skips only this note; the diamonds, the save and the update event have gone
    // through. State 4 selects the success text.
    if (!silent) showNote(id, getPayDes(id, 4));
    StorePause::release();
}

void CallJniUtil::paymentFailed(int id, int code) {
    StorePause::hold();
    removeWaiting();
    // Shown for every failure: payResult() does not pass its silent flag on to here.
    showNote(id, getPayDes(id, code));
    StorePause::release();
}

void CallJniUtil::setExitOnCancel(bool flag) { g_GameInfo.exitOnCancel = flag; }

void CallJniUtil::showPurchaseLayer(int id) {
    // The dialog keeps the loop paused for as long as it (or the screens it
    // hands over to) is shown; a dialog that never reached the screen leaves
    // nothing paused.
    StorePause::hold();
    // The dialog has to be created inside this hold, so that the pause does not lapse before the
    // dialog's own takes over.
    showDialog(id);
    StorePause::release();
}

void CallJniUtil::showProductDialog(int id, bool flag) {
    // Stored even when the home screen is not ready and no dialog opens; handBackBtn() reads it
    // later.
    g_GameInfo.exitOnCancel = flag;
    if (g_GameInfo.homeReady) showPurchaseLayer(id);
}

void CallJniUtil::handBackBtn() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return;
    eng::Node* dialog = scene->getChildByTag(kProductDialogTag);
    if (!dialog) return;
    // With the flag set, back on the dialog ends the whole game instead of closing the dialog.
    // Without a dialog on screen, back does nothing here.
    if (g_GameInfo.exitOnCancel) {
        eng::Director::getInstance().end();
        return;
    }
    // A store dialog gives its pause back as it leaves (the loop stays
    // paused only when something else had paused it before); anything else
    // under this tag gets the loop resumed here.
    const bool storeDialog = dynamic_cast<PurchaseDialog*>(dialog) != nullptr;
    // Removal may destroy the dialog, so its type is tested beforehand and the pointer is not used
    // afterwards.
    dialog->removeFromParent();
    if (!storeDialog) eng::Director::getInstance().resume();
}
