#pragma once
// The two dialogs a purchase passes through (the purchase dialog and the
// second confirmation) share one layout and one rule: from the moment one
// is built until its OK button is pressed the purchase counts as cancelled,
// and a cancelled dialog leaving the screen while the host asked for
// exit-on-cancel ends the application. Both carry the tag the host's back
// key looks for, so the back key cancels either.

#include <memory>
#include <string>

#include "game/store/ui/StoreScreen.h"

namespace eng::ui { class Text; }

class PurchaseDialog : public StoreScreen {
public:
    static constexpr int kCloseTag = 100;
    static constexpr int kOkTag = 101;
    static constexpr int kCgvTag = 102;
    static constexpr int kTextTag = 103;
    static constexpr int kCgvTextTag = 104;
    static constexpr int kCancelTextTag = 105;
    static constexpr int kOkTextTag = 106;

    int getProductId() const { return productId_; }
    bool isCancelPending() const { return cancelPending_; }

    void clickCloseBtn();
    void clickCgvBtn();
    virtual void clickOkBtn() = 0;

    void onExit() override;

protected:
    explicit PurchaseDialog(int productId);
    // Builds the layout with `message` in the text field; false when the layout is incomplete.
    bool init(const std::string& message);

    // Closes this dialog, then puts up the waiting screen and starts the payment.
    void payNow();

    int productId_;
    bool cancelPending_ = true;
};
