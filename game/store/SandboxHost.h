#pragma once
// A local purchase service for development and tests, read from
// "store/catalogue.json": products with their texts, prices and diamonds;
// a payment is answered a few frames later through the game's entry point
// payResult, with success or with the failure code the catalogue gives.
// Analytics go to "analytics.jsonl" as without a host.

#include <map>
#include <string>
#include <vector>

#include "game/store/HostApp.h"

class SandboxHost : public HostApp {
public:
    static constexpr const char* kCatalogueFile = "store/catalogue.json";
    // Reads the catalogue (a bad or missing file is logged; every query then falls back).
    SandboxHost();
    ~SandboxHost() override;

    bool showPurchasePage(int id) override;
    bool payItem(int id) override;
    bool payForCgv() override { return true; }
    bool payForSMS() override { return true; }
    std::optional<int> getPayCount(int id) override;
    std::optional<std::string> getItemPrice(int id) override;
    std::optional<std::string> getPayDes(int id, int state) override;
    std::optional<std::string> getOkBtnText(int id) override;
    std::optional<std::string> getCancelBtnText(int id) override;
    std::optional<std::string> getCgvBtnText(int id) override;
    std::optional<std::string> getConfirmText(int id) override;
    std::optional<bool> isShowCgvBtn(int id) override;
    std::optional<bool> isFree(int id) override;
    std::optional<bool> isNeedComAgain(int id) override;
    std::optional<int> ispaySMSOk() override;
    bool sendEvent(const std::string& name, const std::string& data) override;
    bool sendAddProperty(const std::string& name, int n) override;

    bool loaded() const { return loaded_; }

private:
    struct Product {
        int diamonds = 1;
        std::string price, description, confirm;
        bool free = false, confirmAgain = false;
        int fail = 0;  // 0: payments succeed; otherwise the failure code sent
    };
    struct Pending {
        int id;
        int framesLeft;
    };
    const Product* find(int id) const;
    void tick();

    bool loaded_ = false;
    std::map<int, Product> products_;
    std::map<int, std::string> states_;
    std::string ok_, cancel_, cgv_;
    bool showCgv_ = false;
    int smsOk_ = 1;
    int delayFrames_ = 30;
    std::vector<Pending> pending_;
    int hook_ = 0;
};
