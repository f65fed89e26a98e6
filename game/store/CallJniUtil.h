#pragma once
// The game's one doorway to the host application, and the entry points the
// host calls back. Every call answers a fixed fallback when the host does
// not provide it, and the game carries on.

#include <functional>
#include <memory>
#include <string>

#include "game/store/HostApp.h"

class CallJniUtil {
public:
    // The host behind the bridge (a build without one falls back everywhere).
    static void setHost(std::shared_ptr<HostApp> host);
    static HostApp* host();

    static void showPurchasePage(int id);
    // False when no host took the payment (its result will never come).
    static bool payItem(int id);
    static void payForCgv();
    static int getPayCount(int id);
    static std::string getItemPrice(int id);
    // True when the host really sells product `id` (it answers both its
    // pack size and its price); the shop lists only those.
    static bool isOnSale(int id);
    static std::string getPayDes(int id, int state);
    static std::string getOkBtnText(int id);
    static std::string getCancelBtnText(int id);
    static std::string getCgvBtnText(int id);
    static std::string getConfirmText(int id);
    static bool isShowCgvBtn(int id);
    static bool isFree(int id);
    static bool isNeedComAgain(int id);
    static int ispaySMSOk();
    // True only when a host is there and says it offers text-message
    // payment (ispaySMSOk's fallback answers 1 with no host at all).
    static bool offersSMS();
    static void payForSMS();
    static void sendEvent(const std::string& name, const std::string& data);
    static void sendAddProperty(const std::string& name, int n);

    // Made by the format {"level_num":%d}.
    static std::string levelJson(int level);

    // Entry points the host calls, on the game's thread.
    static void payResult(int id, int code, bool silent);
    static void setExitOnCancel(bool flag);
    static void showPurchaseLayer(int id);
    static void showProductDialog(int id, bool flag);
    static void handBackBtn();

    // What the host's dialog request and a payment result show: by default
    // the store's purchase dialog and result message (posted on "popLayer");
    // a maker set here replaces them, an empty one restores them.
    static void setPurchaseDialogMaker(std::function<void(int id)> maker);
    static void setResultNoteMaker(std::function<void(const std::string& text)> maker);

    static constexpr int kWaitingTag = 10000;
    static constexpr int kProductDialogTag = 9999;

private:
    static void paymentOK(int id, bool silent);
    static void paymentFailed(int id, int code);
};
