#pragma once
// The host application the game runs inside: its purchase service, texts,
// prices and analytics. Each query answers nothing (std::nullopt) when the
// host lacks it, and the bridge then falls back to its fixed answer.

#include <memory>
#include <optional>
#include <string>

class HostApp {
public:
    virtual ~HostApp() = default;
    virtual bool showPurchasePage(int /*id*/) { return false; }
    virtual bool payItem(int /*id*/) { return false; }
    virtual bool payForCgv() { return false; }
    virtual bool payForSMS() { return false; }
    virtual std::optional<int> getPayCount(int /*id*/) { return std::nullopt; }
    virtual std::optional<std::string> getItemPrice(int /*id*/) { return std::nullopt; }
    virtual std::optional<std::string> getPayDes(int /*id*/, int /*state*/) { return std::nullopt; }
    virtual std::optional<std::string> getOkBtnText(int /*id*/) { return std::nullopt; }
    virtual std::optional<std::string> getCancelBtnText(int /*id*/) { return std::nullopt; }
    virtual std::optional<std::string> getCgvBtnText(int /*id*/) { return std::nullopt; }
    virtual std::optional<std::string> getConfirmText(int /*id*/) { return std::nullopt; }
    virtual std::optional<bool> isShowCgvBtn(int /*id*/) { return std::nullopt; }
    virtual std::optional<bool> isFree(int /*id*/) { return std::nullopt; }
    virtual std::optional<bool> isNeedComAgain(int /*id*/) { return std::nullopt; }
    virtual std::optional<int> ispaySMSOk() { return std::nullopt; }
    virtual bool sendEvent(const std::string& /*name*/, const std::string& /*data*/) { return false; }
    virtual bool sendAddProperty(const std::string& /*name*/, int /*n*/) { return false; }
};

// A desktop build without a host: every query falls back, but analytics
// still land in "analytics.jsonl" in the writable folder so runs can be read.
class NoHostApp : public HostApp {
public:
    bool sendEvent(const std::string& name, const std::string& data) override;
    bool sendAddProperty(const std::string& name, int n) override;
};

namespace analytics {
inline constexpr const char* kFileName = "analytics.jsonl";
// Appends {"name":..,"data":..,"time":..} as one line; data is kept as text.
void append(const std::string& name, const std::string& data);
std::string filePath();
}  // namespace analytics
