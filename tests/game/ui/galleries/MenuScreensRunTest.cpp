// The program headless, the way a player uses the menu bar: from the map
// into the heroine gallery (one upgrade), the pet gallery, the achievements
// (one collection) and the lottery (the free spin), each closed again with
// its own button, every change saved and the bar's dots following.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/FileUtils.h"
#include "game/data/UserDataManager.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"
#include "support/UiTree.h"

namespace {

using testsupport::findNode;

using nlohmann::json;

class MenuScreensRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three levels done, every tutorial behind, coins for an upgrade.
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        testsupport::saveWithLevelsDone(3, 2);
        UserDataManager::getInstance().setCoin(5000);
        UserDataManager::getInstance().saveUserData();
    }
    int run(const std::string& args) {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --seed 3 --data-dir '" +
                          dir.str() + "' " + args + " 2>'" + dir.file("stderr.txt") + "'";
        return std::system(cmd.c_str());
    }
    json read(const std::string& name) {
        auto text = eng::FileUtils::readFile(dir.file(name));
        return text ? json::parse(*text, nullptr, false) : json();
    }
    static const json* screen(const json& dump, const std::string& kind) {
        return findNode(dump["scene"], [&](const json& n) { return n.value("kind", "") == kind; });
    }
    static const json* tagged(const json& under, int tag) {
        return findNode(under, [&](const json& n) { return n.value("tag", 0) == tag; });
    }
    // "tap X Y" at the centre of a dumped node.
    static std::string tapOn(const json* node) {
        if (!node) return "";
        const json& w = (*node)["world"];
        int x = static_cast<int>(w[0].get<float>() + w[2].get<float>() / 2);
        int y = static_cast<int>(w[1].get<float>() + w[3].get<float>() / 2);
        return "tap " + std::to_string(x) + " " + std::to_string(y);
    }
    // A top-level button of a pop-up's layout file, which fills the screen
    // from its bottom-left corner: its position is where to tap.
    static std::string tapOnLayout(const std::string& layout, int tag) {
        auto text = eng::FileUtils::readFile(std::string(VELMORA_ASSET_DIR) + "/ui/" + layout + ".json");
        json doc = text ? json::parse(*text, nullptr, false) : json();
        if (!doc.is_object()) return "";
        for (const json& child : doc["root"]["children"])
            if (child.value("tag", -1) == tag) {
                const json& p = child["position"];
                return "tap " + std::to_string(p[0].get<int>()) + " " + std::to_string(p[1].get<int>());
            }
        return "";
    }

    testsupport::ScratchDir dir{"menu_screens_run"};
};

TEST_F(MenuScreensRunTest, EachMenuScreenOpensActsAndClosesThroughTaps) {
    std::string script = "200 tap 360 110\n";
    ASSERT_EQ(run("--frames 245 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("map.json") + "@240"), 0);
    json map = read("map.json");
    const json* bar = screen(map, "ChooseLevelMenuLayer");
    ASSERT_NE(bar, nullptr) << "the map did not open";
    ASSERT_TRUE(tagged(*bar, 111)->value("visible", false)) << "today's free spin is waiting";

    struct Step { int frame; std::string action; };
    const Step steps[] = {
        {250, tapOn(tagged(*bar, 102))},  // heroines
        {275, tapOnLayout("role_layer", 106)},  // one upgrade
        {300, tapOnLayout("role_layer", 110)},
        {320, tapOn(tagged(*bar, 103))},  // pets
        {345, tapOnLayout("pet_layer", 200)},
        {365, tapOn(tagged(*bar, 104))},  // achievements
        // The first row's receive button: panel (100, 260) + row (260, 680) + button (170, 10).
        {390, "tap 530 950"},
        {540, tapOnLayout("achievement_layer", 101)},
        {560, tapOn(tagged(*bar, 105))},  // the lottery
        {585, tapOnLayout("lottery_layer", 101)},  // the free spin
        {880, "tap 360 210"},             // the reward's confirm button
        {900, tapOnLayout("lottery_layer", 105)},
    };
    for (const Step& s : steps) {
        ASSERT_FALSE(s.action.empty()) << "nothing to tap at frame " << s.frame;
        script += std::to_string(s.frame) + " " + s.action + "\n";
    }
    std::string dumps;
    const std::pair<int, const char*> shots[] = {{270, "role"}, {315, "role_closed"}, {340, "pet"}, {385, "ach"},
                                                 {580, "lottery"}, {870, "reward"}, {930, "end"}};
    for (const auto& [frame, name] : shots)
        dumps += " --dump-ui " + dir.file(std::string(name) + ".json") + "@" + std::to_string(frame);
    ASSERT_EQ(run("--frames 935 --input " + dir.write("in.txt", script) + dumps), 0);

    EXPECT_NE(screen(read("role.json"), "RoleLayer"), nullptr);
    EXPECT_EQ(screen(read("role_closed.json"), "RoleLayer"), nullptr);
    EXPECT_NE(screen(read("pet.json"), "PetLayer"), nullptr);
    EXPECT_NE(screen(read("ach.json"), "AchievementLayer"), nullptr);
    EXPECT_NE(screen(read("lottery.json"), "LotteryLayer"), nullptr);
    EXPECT_NE(screen(read("reward.json"), "LotteryRewardLayer"), nullptr);
    json end = read("end.json");
    for (const char* kind : {"RoleLayer", "PetLayer", "AchievementLayer", "LotteryLayer", "LotteryRewardLayer"})
        EXPECT_EQ(screen(end, kind), nullptr) << kind << " still open";
    const json* endBar = screen(end, "ChooseLevelMenuLayer");
    ASSERT_NE(endBar, nullptr);
    EXPECT_FALSE(tagged(*endBar, 111)->value("visible", true)) << "the free spin is used";

    UserDataManager& save = UserDataManager::getInstance();
    save.loadUserData();
    EXPECT_EQ(save.getPrincessLv(), 2);
    EXPECT_EQ(save.getAchieveLv(0), 1);
    EXPECT_EQ(save.getLotteryCount(), 1);
    EXPECT_FALSE(save.getIsFreeLottery());
}

// The day's free spin, left with the wheel's back button before it stops:
// the first draw's prize (200 coins) is granted and saved all the same.
TEST_F(MenuScreensRunTest, LeavingTheLotteryMidSpinKeepsTheDrawnPrize) {
    const int coins = UserDataManager::getInstance().getCoin();
    std::string script = "200 tap 360 110\n";
    ASSERT_EQ(run("--frames 245 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("map.json") + "@240"), 0);
    json map = read("map.json");
    const json* bar = screen(map, "ChooseLevelMenuLayer");
    ASSERT_NE(bar, nullptr) << "the map did not open";
    script += "250 " + tapOn(tagged(*bar, 105)) + "\n";             // the lottery
    script += "275 " + tapOnLayout("lottery_layer", 101) + "\n";  // the free spin
    script += "335 " + tapOnLayout("lottery_layer", 105) + "\n";  // back, a second into the spin
    ASSERT_EQ(run("--frames 700 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("spin.json") +
                  "@330 --dump-ui " + dir.file("end.json") + "@700"),
              0);
    EXPECT_NE(screen(read("spin.json"), "LotteryLayer"), nullptr);
    json end = read("end.json");
    for (const char* kind : {"LotteryLayer", "LotteryRewardLayer"})
        EXPECT_EQ(screen(end, kind), nullptr) << kind << " still open";

    UserDataManager& save = UserDataManager::getInstance();
    save.loadUserData();
    EXPECT_EQ(save.getLotteryCount(), 1);
    EXPECT_FALSE(save.getIsFreeLottery());
    EXPECT_EQ(save.getCoin(), coins + 200);
}

}  // namespace
