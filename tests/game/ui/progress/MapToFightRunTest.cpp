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

class MapToFightRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three levels done, every tutorial behind.
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        testsupport::saveWithLevelsDone(3, 2);
    }
    int run(const std::string& args) {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --seed 7 --data-dir '" +
                          dir.str() + "' " + args + " 2>'" + dir.file("stderr.txt") + "'";
        return std::system(cmd.c_str());
    }
    json read(const std::string& name) {
        auto text = eng::FileUtils::readFile(dir.file(name));
        return text ? json::parse(*text, nullptr, false) : json();
    }
    // "tap X Y" at the centre of the node tagged `tag` inside the first node of kind `screen`.
    static std::string tapOn(const json& dump, const std::string& screen, int tag) {
        const json* layer = findNode(dump["scene"], [&](const json& n) { return n.value("kind", "") == screen; });
        if (!layer) return "";
        const json* hit = findNode(*layer, [&](const json& n) { return n.value("tag", 0) == tag; });
        if (!hit) return "";
        const json& w = (*hit)["world"];
        int x = static_cast<int>(w[0].get<float>() + w[2].get<float>() / 2);
        int y = static_cast<int>(w[1].get<float>() + w[3].get<float>() / 2);
        return "tap " + std::to_string(x) + " " + std::to_string(y);
    }

    testsupport::ScratchDir dir{"map_to_fight"};
};

TEST_F(MapToFightRunTest, ATapOnTheNextLevelAndPlayStartItsFight) {
    std::string script = "200 tap 360 110\n";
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
    EXPECT_EQ(report.value("levelId", -1), 4);
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(UserDataManager::getInstance().getLastPlayLv(), 4);
}

}  // namespace
