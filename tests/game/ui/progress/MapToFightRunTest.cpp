// The program headless, the way a player gets from the map into a fight:
// home, the map opened where the last level was played, a tap on the next
// level, the prepare screen, Play.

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

// Drives the built program as a separate process and looks at it only through files: a script of
// timed taps goes in, and UI dumps, a report and the save come out. Each run starts again from
// frame 0 and replays the whole script, which grows by one tap at a time. The dump of one run
// gives the position of the tap added for the next. All runs of a test share one data folder, so
// whatever a run saves is there for the following ones.
class MapToFightRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three levels done, every tutorial behind.
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        testsupport::saveWithLevelsDone(3, 2);
    }
    // The fixed seed keeps the replays alike, so a position read in one run still holds in the
    // next. The result is the status from std::system, 0 when the program ended normally.
    int run(const std::string& args) {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --seed 7 --data-dir '" +
                          dir.str() + "' " + args + " 2>'" + dir.file("stderr.txt") + "'";
        return std::system(cmd.c_str());
    }
    // A missing file gives a null value; broken JSON gives a discarded value instead of an
    // exception, because exceptions are turned off in the parse call.
    json read(const std::string& name) {
        auto text = eng::FileUtils::readFile(dir.file(name));
        return text ? json::parse(*text, nullptr, false) : json();
    }
    // "tap X Y" at the centre of the node tagged `tag` inside the first node of kind `screen`.
    static std::string tapOn(const json& dump, const std::string& screen, int tag) {
        // The search for the tag stays inside the screen's own subtree, since the same number may
        // be used on another screen. An empty result means that the screen or the node is not
        // there.
        const json* layer = findNode(dump["scene"], [&](const json& n) { return n.value("kind", "") == screen; });
        if (!layer) return "";
        const json* hit = findNode(*layer, [&](const json& n) { return n.value("tag", 0) == tag; });
        if (!hit) return "";
        // The box is x, y, width, height: [300, 500, 120, 80] gives 300 + 60 and 500 + 40, so "tap
        // 360 540".
        const json& w = (*hit)["world"];
        int x = static_cast<int>(w[0].get<float>() + w[2].get<float>() / 2);
        int y = static_cast<int>(w[1].get<float>() + w[3].get<float>() / 2);
        return "tap " + std::to_string(x) + " " + std::to_string(y);
    }

    testsupport::ScratchDir dir{"map_to_fight"};
};

TEST_F(MapToFightRunTest, ATapOnTheNextLevelAndPlayStartItsFight) {
    std::string script = "200 tap 360 110\n";
    // The dump is taken at frame 240, 40 frames after the tap, and the run ends soon after it. The
    // next tap comes at frame 250, later than the moment its position was read.
    ASSERT_EQ(run("--frames 245 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("map.json") + "@240"), 0);
    std::string level4 = tapOn(read("map.json"), "ChooseLevelLayer", 4);
    ASSERT_FALSE(level4.empty()) << "no level 4 on the map";

    script += "250 " + level4 + "\n";
    ASSERT_EQ(run("--frames 275 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("prep.json") + "@270"),
              0);
    std::string play = tapOn(read("prep.json"), "PrepareLayer", 305);
    ASSERT_FALSE(play.empty()) << "the prepare screen did not open";

    script += "280 " + play + "\n";
    ASSERT_EQ(run("--frames 320 --input " + dir.write("in.txt", script) + " --report " + dir.file("r.json")), 0);
    json report = read("r.json");
    EXPECT_EQ(report.value("scene", ""), "FightScene");
    // The fallback of -1 matches no level, so a report without the field fails.
    EXPECT_EQ(report.value("levelId", -1), 4);
    // The game saved in its own process, so this one has to reload before it can see the level.
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(UserDataManager::getInstance().getLastPlayLv(), 4);
}

// Equipment unlocked with diamonds in the prepare screen's picker is in the
// saved record at once, before the picker or the game is closed.
TEST_F(MapToFightRunTest, EquipmentUnlockedInThePickerIsSavedAtOnce) {
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);  // the price table
    testsupport::saveWithLevelsDone(15, 2);
    UserDataManager::getInstance().setDiamond(200);
    // The game reads its save from the folder, so the diamonds must be on disk before the first
    // run.
    UserDataManager::getInstance().saveUserData();

    std::string script = "200 tap 360 110\n";
    ASSERT_EQ(run("--frames 245 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("map.json") + "@240"), 0);
    std::string level16 = tapOn(read("map.json"), "ChooseLevelLayer", 16);
    ASSERT_FALSE(level16.empty()) << "no level 16 on the map";
    script += "250 " + level16 + "\n";
    ASSERT_EQ(run("--frames 275 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("prep.json") + "@270"),
              0);
    std::string equSlot = tapOn(read("prep.json"), "PrepareLayer", 304);
    ASSERT_FALSE(equSlot.empty()) << "the prepare screen did not open";
    script += "280 " + equSlot + "\n";
    ASSERT_EQ(run("--frames 315 --input " + dir.write("in.txt", script) + " --dump-ui " + dir.file("pick.json") + "@310"),
              0);
    std::string unlock = tapOn(read("pick.json"), "ChooseEquLayer", 8002);
    ASSERT_FALSE(unlock.empty()) << "the equipment picker did not open";
    script += "320 " + unlock + "\n";
    // Only this run contains the unlocking tap, so the price is paid once despite the replays. It
    // stops 20 frames after the tap with no tap to close the picker.
    ASSERT_EQ(run("--frames 340 --input " + dir.write("in.txt", script)), 0);

    // A second process prints the record, so it can only show what reached the folder, not what
    // the first one held in memory.
    std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --data-dir '" + dir.str() + "' --print-save > '" +
                      dir.file("save.json") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    json saved = read("save.json");
    const int price = UserDataManager::getInstance().getEqumentPrice(8002);
    // With a price of 0 the diamond check below would pass even if nothing had been paid.
    ASSERT_GT(price, 0);
    EXPECT_EQ(saved.value("diamond", -1), 200 - price);
    EXPECT_EQ(saved["equIds"][1], 8002) << saved.dump();
}

}  // namespace
