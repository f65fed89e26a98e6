// --autoplay and --report through the real program: a level the built-in
// player flies ends by itself once its result is banked, and the report
// tells how the run went.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "game/data/UserDataManager.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ProgramResult;
using testsupport::velmora;

TEST(ProgramRun, AHeadlessAutoplayedLevelEndsOnceItsResultIsBankedAndReportsTheRun) {
    testsupport::ScratchDir dir("cli");
    eng::FileUtils::getInstance().setWritablePath(dir.str());
    UserDataManager& save = UserDataManager::getInstance();
    save.loadUserData();  // a new player's record
    save.saveUserData();
    const int coinsBefore = save.getCoin();
    // The frame limit only guards the test: the run ends well before it.
    ProgramResult r = velmora("--headless --level 1 --autoplay --seed 1 --frames 30000 --data-dir " + dir.str() +
                              " --loadout heroine=1001:6 --report " + dir.file("r.json") + " --screenshot " +
                              dir.file("end.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    // The run ended by itself, and the screenshot without a frame is its last frame: the result screen.
    std::string error;
    auto shot = eng::readImageFile(dir.file("end.png"), &error);
    ASSERT_TRUE(shot) << error << "\n" << r.out;
    EXPECT_EQ(shot->width, 720);
    auto text = eng::FileUtils::readFile(dir.file("r.json"));
    ASSERT_TRUE(text) << r.out;
    auto report = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "FightScene");
    EXPECT_EQ(report["levelId"], 1);
    EXPECT_LT(report["frames"].get<int>(), 30000);
    ASSERT_TRUE(report["result"] == "win" || report["result"] == "lose") << report.dump();
    for (const char* key : {"stars", "killCount", "totalEnemyNum", "runCoin", "runDiamond", "runScore",
                            "simMsPerFrame", "peakRssMb", "guideStage"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_GT(report["totalEnemyNum"].get<int>(), 0);
    EXPECT_GT(report["simMsPerFrame"].get<double>(), 0.0);

    // The result screen banked the run into the saved record; the loadout stayed in memory.
    save.loadUserData();
    EXPECT_EQ(save.getCoin(), coinsBefore + report["runCoin"].get<int>());
    EXPECT_EQ(save.getPrincessLv(), 1);
    // Every kill of the run counts toward the total-kills achievement.
    EXPECT_GT(report["killCount"].get<int>(), 0);
    EXPECT_EQ(save.getKillNum(), report["killCount"].get<int>());
    if (report["result"] == "win") {
        EXPECT_EQ(save.getCompleteLevel(), 1);
        EXPECT_EQ(save.getLevelStarNum(1), report["stars"].get<int>());
    }
}

}  // namespace
