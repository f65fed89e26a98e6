// The program headless with the sandbox host, tapped through a purchase the
// way a player makes one: the map's add-diamonds button, the first pack, the
// host's dialog, OK, the wait, the result's OK. The taps land where the
// screens put their buttons, measured on the same screens built here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "game/store/CallJniUtil.h"
#include "game/store/SandboxHost.h"
#include "game/store/ui/BuyDiamondLayer.h"
#include "game/store/ui/ResultLayer.h"
#include "game/store/ui/ShopLayer.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "../ui/popups/PopupFixture.h"

namespace {

using nlohmann::json;

class ShopRunTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        UserDataManager& save = UserDataManager::getInstance();
        save.setCompleteLevel(3);
        save.setFightGuideOver();
        save.setGetPetGuideOver();
        save.setPetFightGuideOver();
        save.setGuideOver();
        save.setGuideStage(5);
        save.setLastPlayLv(3);
        // The game runs as a separate process on the same data directory, so it sees this progress
        // only once it is on disk.
        save.saveUserData();
    }

    // "tap X Y" at the centre of button `tag` under `under`.
    static std::string tapOn(eng::Node* under, int tag) {
        auto* b = eng::ui::findByTag<eng::ui::Button>(under, tag);
        // An empty string marks a missing button; the purchase test asserts on it before it builds
        // a script from the taps.
        if (!b) return "";
        eng::Size s = b->getContentSize();
        // The centre is taken in the button's own coordinates and then converted, so the position
        // of its parents counts too. A script line holds whole numbers, hence the casts.
        eng::Vec2 at = b->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        return "tap " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
    }
    // How many nodes of `kind` under `node` show `text`.
    static int texts(const json& node, const std::string& kind, const std::string& text) {
        // A dump that could not be read has no scene object and counts as zero, so a zero here is
        // only meaningful beside a check that finds something.
        if (!node.is_object()) return 0;
        // The comparison's true or false becomes 1 or 0 for this node; the children's counts are
        // added to it.
        int n = node.value("kind", "") == kind && node.value("text", "") == text;
        if (node.contains("children"))
            for (const json& child : node["children"]) n += texts(child, kind, text);
        return n;
    }
    // The same walk as texts(), by kind alone and ending at the first match.
    static bool hasKind(const json& node, const std::string& kind) {
        if (!node.is_object()) return false;
        if (node.value("kind", "") == kind) return true;
        if (node.contains("children"))
            for (const json& child : node["children"])
                if (hasKind(child, kind)) return true;
        return false;
    }
    // Waits for the program to finish and returns the shell's status, 0 for a clean exit. The
    // fixed seed keeps runs alike, and the error output goes to the scratch directory.
    int run(const std::string& args, const std::string& host = "sandbox") {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --seed 7 --host " + host + " --data-dir '" +
                          dir.str() + "' " + args + " 2>'" + dir.file("stderr.txt") + "'";
        return std::system(cmd.c_str());
    }
    json read(const std::string& name) {
        // A missing file gives a null value and malformed text a discarded one, since parsing is
        // told not to throw; neither is an object, so the node searches find nothing in it.
        auto text = eng::FileUtils::readFile(dir.file(name));
        return text ? json::parse(*text, nullptr, false) : json();
    }
};

TEST_F(ShopRunTest, ASandboxPurchaseFromTheMapCreditsThePackAndLeavesTheGameRunning) {
    auto bar = ChooseLevelMenuLayer::create();
    std::string add = tapOn(bar.get(), 101);
    // The host must be set before the shop is created, or there would be no first item to measure.
    // It is taken away again afterwards because the launched program gets its own through --host.
    CallJniUtil::setHost(std::make_shared<SandboxHost>());  // the shop lists only packs on sale
    auto shop = ShopLayer::create();
    CallJniUtil::setHost(std::make_shared<NoHostApp>());
    std::string buy = tapOn(shop->getItem(0), ShopLayer::kBuyTag);
    std::string ok = tapOn(BuyDiamondLayer::create(3).get(), PurchaseDialog::kOkTag);
    std::string done = tapOn(ResultLayer::create("", 3).get(), ResultLayer::kOkTag);
    ASSERT_FALSE(add.empty() || buy.empty() || ok.empty() || done.empty());

    int pack = 0;
    {
        auto sandbox = std::make_shared<SandboxHost>();
        pack = sandbox->getPayCount(3).value_or(0);
    }
    // One diamond is the bridge's fallback amount, so a larger pack tells a real catalogue answer
    // from the default.
    ASSERT_GT(pack, 1);
    const int before = UserDataManager::getInstance().getDiamond();

    // Home's start at 200, the map from then on; the sandbox answers 30 frames after OK.
    const std::string script = "200 tap 360 110\n250 " + add + "\n260 " + buy + "\n270 " + ok + "\n330 " + done + "\n";
    // OK at frame 270 plus the 30-frame delay brings the answer at about 300. The dump at 280
    // therefore catches the waiting screen, the one at 320 the result, and the tap at 330 closes
    // it before the run ends at 345.
    ASSERT_EQ(run("--frames 345 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("wait.json") +
                  "@280 --dump-ui " + dir.file("result.json") + "@320 --report " + dir.file("r.json")),
              0);

    json waiting = read("wait.json"), result = read("result.json"), report = read("r.json");
    EXPECT_TRUE(hasKind(waiting["scene"], "WaitingLayer")) << "OK put up the waiting screen";
    EXPECT_FALSE(hasKind(waiting["scene"], "BuyDiamondLayer"));
    EXPECT_TRUE(hasKind(result["scene"], "ResultLayer"));
    EXPECT_FALSE(hasKind(result["scene"], "WaitingLayer")) << "gone with the result";
    EXPECT_EQ(report.value("scene", ""), "ChooseLevelScene");
    EXPECT_EQ(report.value("paused", true), false);
    // The other process changed the save, so the copy in this one's memory is stale until it is
    // loaded again.
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(UserDataManager::getInstance().getDiamond(), before + pack) << "credited once and saved";
}

TEST_F(ShopRunTest, WithoutAHostTheShopSaysItIsClosedAndATapWhereAPackWouldBeOpensNothing) {
    auto bar = ChooseLevelMenuLayer::create();
    std::string add = tapOn(bar.get(), 101);
    ASSERT_FALSE(add.empty());
    // Where the second pack's buy button stands when a host sells it.
    const std::string buy = "tap 480 670";
    const int before = UserDataManager::getInstance().getDiamond();

    const std::string script = "200 tap 360 110\n250 " + add + "\n260 " + buy + "\n";
    ASSERT_EQ(run("--frames 300 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("shop.json") +
                      " --report " + dir.file("r.json"),
                  "none"),
              0);
    json shown = read("shop.json"), report = read("r.json");
    EXPECT_TRUE(hasKind(shown["scene"], "ShopLayer"));
    // "99,99" is the bridge's price without a host; finding it would mean the shop had listed a
    // pack nobody sells.
    EXPECT_EQ(texts(shown["scene"], "ui::TextBMFont", "99,99"), 0) << "no placeholder packs";
    EXPECT_FALSE(hasKind(shown["scene"], "BuyDiamondLayer"));
    EXPECT_FALSE(hasKind(shown["scene"], "WaitingLayer"));
    EXPECT_EQ(report.value("paused", true), false);
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(UserDataManager::getInstance().getDiamond(), before);
}

}  // namespace
