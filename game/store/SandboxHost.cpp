/*
 * Plays the part of a payment host from a catalogue file. The constructor reads products, button
 * texts and state messages, then hooks into the director's frames. payItem() only queues a
 * purchase; tick() counts the frames down and reports the outcome through
 * CallJniUtil::payResult(), so results arrive later, as from a real service. Queries about a
 * product not in the catalogue answer nothing, which lets the bridge use its fallbacks.
 */
#include "game/store/SandboxHost.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/store/CallJniUtil.h"

namespace {

// A whole number of the catalogue that fits an int; anything else (a
// fraction, a number too large, text) makes the catalogue malformed rather
// than being forced into an int.
int wholeNumber(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Tested first because the library also counts unsigned numbers as integers. A parsed 30 takes
    // this branch and -2 the next, while 3.5 or 4294967296 ends at the throw.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not a whole number of a sensible size");
}

}  // namespace

SandboxHost::SandboxHost() {
    auto text = eng::FileUtils::getInstance().getDataFromFile(kCatalogueFile);
    if (!text) {
        eng::log(kCatalogueFile, ": cannot read the sandbox catalogue; the store falls back to its defaults");
        // Leaves without a frame hook: with no products payItem() refuses everything, so there is
        // never a payment to count down.
        return;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        ok_ = j.value("ok", "OK");
        cancel_ = j.value("cancel", "CANCEL");
        cgv_ = j.value("cgv", "CGV");
        showCgv_ = j.value("showCgv", false);
        smsOk_ = wholeNumber(j, "smsOk", 1);
        // At least one frame, so a result never comes from inside payItem() itself.
        delayFrames_ = std::max(1, wholeNumber(j, "delayFrames", 30));
        // at() throws when the list is missing, which makes the whole catalogue malformed, whereas
        // the values above have defaults.
        for (const auto& p : j.at("products")) {
            Product product;
            product.diamonds = wholeNumber(p, "diamonds", 1);
            product.price = p.value("price", "99,99");
            product.description = p.value("description", "");
            product.confirm = p.value("confirm", "");
            product.free = p.value("free", false);
            product.confirmAgain = p.value("confirmAgain", false);
            product.fail = wholeNumber(p, "fail", 0);
            if (!p.contains("id")) throw std::runtime_error("a product has no \"id\"");
            // When two products share an id, the later one replaces the earlier.
            products_[wholeNumber(p, "id", 0)] = product;
        }
        if (j.contains("states"))
            for (const auto& [key, value] : j.at("states").items()) states_[std::stoi(key)] = value.get<std::string>();
        loaded_ = true;
    } catch (const std::exception& e) {
        // The fault may come after some products were stored, so these are dropped to avoid a
        // half-filled shop. The button texts can stay, as they are answered only for known
        // products.
        products_.clear();
        states_.clear();
        eng::log(kCatalogueFile, ": malformed sandbox catalogue (", e.what(), "); the store falls back to its defaults");
    }
    // The hook captures this object's address, so the destructor has to take it out again, and the
    // object must stay where it is meanwhile.
    hook_ = eng::Director::getInstance().addFrameHook([this] { tick(); });
}

SandboxHost::~SandboxHost() {
    if (hook_) eng::Director::getInstance().removeFrameHook(hook_);
}

const SandboxHost::Product* SandboxHost::find(int id) const {
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : &it->second;
}

bool SandboxHost::showPurchasePage(int id) {
    // A real host shows its own page and then asks the game for its dialog.
    CallJniUtil::showPurchaseLayer(id);
    return true;
}

// False tells the caller that no result will follow. Paying twice for one product queues two
// payments, each with its own result.
bool SandboxHost::payItem(int id) {
    if (!find(id)) return false;
    pending_.push_back({id, delayFrames_});
    return true;
}

// Runs once a frame; a payment queued with 30 frames falls due on the 30th tick. Due payments are
// first moved to a list of their own, because payResult() runs game code that may call payItem()
// and grow pending_, which would upset a loop still walking it.
void SandboxHost::tick() {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& p : due) {
        const Product* product = find(p.id);
        // A fail of 0 becomes code 1, which is paid; a fail of -2 is passed on as it is and ends
        // as a failure with the text of state -2.
        int code = product && product->fail != 0 ? product->fail : 1;
        CallJniUtil::payResult(p.id, code, false);
    }
}

std::optional<int> SandboxHost::getPayCount(int id) {
    if (const Product* p = find(id)) return p->diamonds;
    return std::nullopt;
}
std::optional<std::string> SandboxHost::getItemPrice(int id) {
    if (const Product* p = find(id)) return p->price;
    return std::nullopt;
}
// State 1 is the product's own description. The other states share one set of messages across all
// products, and a state without one answers nothing.
std::optional<std::string> SandboxHost::getPayDes(int id, int state) {
    const Product* p = find(id);
    if (!p) return std::nullopt;
    if (state == 1) return p->description;
    auto it = states_.find(state);
    if (it != states_.end()) return it->second;
    return std::nullopt;
}
std::optional<std::string> SandboxHost::getOkBtnText(int id) {
    if (!find(id)) return std::nullopt;
    return ok_;
}
std::optional<std::string> SandboxHost::getCancelBtnText(int id) {
    if (!find(id)) return std::nullopt;
    return cancel_;
}
std::optional<std::string> SandboxHost::getCgvBtnText(int id) {
    if (!find(id)) return std::nullopt;
    return cgv_;
}
std::optional<std::string> SandboxHost::getConfirmText(int id) {
    if (const Product* p = find(id)) return p->confirm;
    return std::nullopt;
}
std::optional<bool> SandboxHost::isShowCgvBtn(int id) {
    if (!find(id)) return std::nullopt;
    return showCgv_;
}
std::optional<bool> SandboxHost::isFree(int id) {
    if (const Product* p = find(id)) return p->free;
    return std::nullopt;
}
std::optional<bool> SandboxHost::isNeedComAgain(int id) {
    if (const Product* p = find(id)) return p->confirmAgain;
    return std::nullopt;
}
std::optional<int> SandboxHost::ispaySMSOk() {
    // This question names no product, so the loaded flag decides instead whether the catalogue's
    // value may be given.
    if (!loaded_) return std::nullopt;
    return smsOk_;
}
// Events go to the same local file as with NoHostApp.
bool SandboxHost::sendEvent(const std::string& name, const std::string& data) {
    analytics::append(name, data);
    return true;
}
bool SandboxHost::sendAddProperty(const std::string& name, int n) {
    analytics::append(name, std::to_string(n));
    return true;
}
