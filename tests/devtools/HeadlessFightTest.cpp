// Whole levels flown by the built-in player with no screens around the
// fight, as the balance runs and benchmarks play them.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/app/FightRun.h"
#include "game/app/Loadout.h"
#include "game/devtools/HeadlessFight.h"
#include "game/devtools/RunTools.h"
#include "game/devtools/autoplay/Skill.h"
#include "support/FightFixture.h"
#include "support/ScratchDir.h"

namespace {

// Level 14 sends two wheels close behind each other among gunners; each
// reaches past both edges of her lanes, so she must find a gap between its
// blades as it turns and falls past her. With the loadout a player has by
// then, the built-in player gets through the level.
TEST(HeadlessFight, TheBuiltInPlayerGetsThroughTheBladeWheelsOfLevel14) {
    testsupport::ScratchDir dir("velmora_fight");
    fighttest::useTestFolders(dir);
    LoadoutOverride o;
    std::string error;
    ASSERT_TRUE(parseLoadout("heroine=1001:3,pets=2001:4/2002:2,equ=8001:3", o, error)) << error;
    eng::seedRandom(1);
    const FightRunResult run = runHeadlessFight(14, resolveLoadout(o), true, 60 * 60 * 4);
    EXPECT_EQ(run.result, "win");
}

// Every skill flies a seed's fight the same way: the person model's
// mistakes come from a generator of its own.
TEST(HeadlessFight, PlaysALevelToItsEndTheSameWayForASeed) {
    testsupport::ScratchDir dir("velmora_fight");
    fighttest::useTestFolders(dir);
    FightLoadout loadout;
    loadout.princessId = 1001;
    loadout.princessLv = 3;
    loadout.princessAttack = 30;
    for (auto skill : {autoplay::SkillLevel::Expert, autoplay::SkillLevel::Casual, autoplay::SkillLevel::Novice}) {
    SCOPED_TRACE(autoplay::skillName(skill));
    autoplay::setRunSkill(skill);
    FightRunResult runs[2];
    for (auto& run : runs) {
        eng::seedRandom(1);
        run = runHeadlessFight(1, loadout, true, 60 * 60 * 5);
    }
    autoplay::setRunSkill(autoplay::SkillLevel::Expert);
    EXPECT_NE(runs[0].result, "none");
    EXPECT_GT(runs[0].totalEnemyNum, 0);
    EXPECT_EQ(runs[0].result, runs[1].result);
    EXPECT_EQ(runs[0].frames, runs[1].frames);
    EXPECT_EQ(runs[0].killCount, runs[1].killCount);
    EXPECT_EQ(runs[0].runCoin, runs[1].runCoin);
    EXPECT_EQ(runs[0].runScore, runs[1].runScore);
    EXPECT_LE(runs[0].stars, 3);
    }

    FightRunResult run;
    eng::seedRandom(1);
    run = runHeadlessFight(1, loadout, true, 60 * 60 * 5);
    nlohmann::json report;
    runtools::addFightReport(report, run);
    for (const char* key : {"result", "stars", "killCount", "totalEnemyNum", "runCoin", "runDiamond", "runScore",
                            "simMsPerFrame", "peakRssMb"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
}

}  // namespace
