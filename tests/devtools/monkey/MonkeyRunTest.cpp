// Short monkey runs of the program itself: from an empty data folder into
// the tutorial, and from a player far into the game across the map, its
// screens, the shop and fights. The long runs live in scripts/monkey.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/resources/FileUtils.h"
#include "game/data/SaveRecord.h"
#include "support/ScratchDir.h"

namespace {

using save::SaveRecord;

class MonkeyRunTest : public ::testing::Test {
protected:
    // The exit status of a monkey run of `frames` frames.
    int run(int seed, int frames) {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --monkey --host sandbox --seed " +
                          std::to_string(seed) + " --frames " + std::to_string(frames) + " --data-dir '" + dir.str() +
                          "' 2>'" + dir.file("stderr.txt") + "'";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const { return eng::FileUtils::readFile(dir.file("stderr.txt")).value_or(""); }
    void writeSave(const SaveRecord& r) { dir.write("userData.dat", std::string(r.bytes.begin(), r.bytes.end())); }

    // Every level open, the tutorial behind her, money for the galleries and the lottery.
    static SaveRecord veteran() {
        SaveRecord r = SaveRecord::defaults();
        r.setInt(save::kCoin, 60000);
        r.setInt(save::kDiamond, 3000);
        r.setInt(save::kPrincessLv, 4);
        r.setInt(save::kCompleteLevel, 40);
        for (int lv = 0; lv < save::kLevelCount; ++lv) r.setInt(save::kLevelStarNum, 1 + lv % 3, lv);
        r.setInt(save::kPrincessIds, 1002, 1);
        for (int i = 0; i < 2; ++i) {
            r.setInt(save::kPetIds, 2001 + i, i);
            r.setInt(save::kPetLv, 2, i);
        }
        r.setInt(save::kFightPetIds, 2001, 0);
        r.setInt(save::kEquIds, 8001, 0);
        r.setInt(save::kEquLv, 1, 0);
        r.setInt(save::kSkillNum, 2);
        r.setInt(save::kRelifeItemNum, 1);
        r.setInt(save::kGuideStage, 5);
        for (size_t flag : {save::kGuideShieldOver, save::kPetFightGuideOver, save::kFightGuideOver,
                            save::kGetPetGuideOver, save::kGuideOver})
            r.setFlag(flag, true);
        r.setInt(save::kLastPlayLv, 5);
        return r;
    }

    testsupport::ScratchDir dir{"monkey_run"};
};

TEST_F(MonkeyRunTest, ANewPlayerMonkeyKeepsTheGameWhole) {
    EXPECT_EQ(run(11, 4000), 0) << log();
    EXPECT_NE(log().find("monkey: "), std::string::npos) << log();
}

TEST_F(MonkeyRunTest, AVeteranMonkeyRoamsTheScreensAndTheGameHolds) {
    for (int seed : {21, 22}) {
        writeSave(veteran());
        EXPECT_EQ(run(seed, 12000), 0) << "seed " << seed << "\n" << log();
        EXPECT_NE(log().find("ChooseLevelScene"), std::string::npos) << log();
    }
}

TEST_F(MonkeyRunTest, ABrokenSaveStopsTheRunAtOnceWithItsFault) {
    SaveRecord r = veteran();
    r.setInt(save::kCoin, -5);
    writeSave(r);
    EXPECT_EQ(run(31, 600), 3);
    EXPECT_NE(log().find("coin was -5"), std::string::npos) << log();
    EXPECT_NE(log().find("seed 31"), std::string::npos) << log();
}

}  // namespace
