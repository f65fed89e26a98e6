#pragma once
// The end of a purchase: the host's success or failure text and an OK
// button that posts "clickBackBtn". Opened with "popLayer".

#include <memory>
#include <string>

#include "game/store/ui/StoreScreen.h"

class ResultLayer : public StoreScreen {
public:
    static constexpr int kOkTag = 100;
    static constexpr int kTextTag = 101;

    static std::shared_ptr<ResultLayer> create(const std::string& text, int productId);

    void clickOkBtn();
    int getProductId() const { return productId_; }
    const std::string& getText() const { return text_; }

    ResultLayer(std::string text, int productId) : StoreScreen(true), productId_(productId), text_(std::move(text)) {}

private:
    bool init();
    int productId_;
    std::string text_;
};
