// What the monkey counts as a fault: a save that is the wrong size or holds
// values the game could not play on, and a game left paused with nothing on
// the screen to bring it back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/devtools/monkey/Monkey.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"
#include "support/ScratchDir.h"

namespace {

using save::SaveRecord;

// Copies the record's bytes into the vector form that fileFault takes, so a test can cut, extend
// or break them.
std::vector<uint8_t> bytesOf(const SaveRecord& r) { return {r.bytes.begin(), r.bytes.end()}; }

// recordFault answers with an empty string for a playable record and otherwise with a text that
// names the field at fault.
TEST(MonkeyChecks, AGoodRecordPassesAndEachBrokenFieldIsNamed) {
    EXPECT_EQ(monkey::recordFault(SaveRecord::defaults()), "");
    SaveRecord rich = SaveRecord::defaults();
    // A huge balance is no fault. Two billion still fits a signed 32-bit int, whose top is
    // 2,147,483,647.
    rich.setInt(save::kCoin, 2'000'000'000);
    // The last argument is the index within an array field. Pet 2003 is entered as owned and given
    // a level at the same index, 2, before it is set to fly, so the three pet fields agree.
    rich.setInt(save::kPetIds, 2003, 2);
    rich.setInt(save::kPetLv, 10, 2);
    rich.setInt(save::kFightPetIds, 2003, 0);
    EXPECT_EQ(monkey::recordFault(rich), "");

    struct Case {
        const char* broken;
        std::function<void(SaveRecord&)> breakIt;
    };
    // Each case spoils one field of a default record, either with a value out of range, such as 4
    // stars or 41 completed levels, or with an id the rest of the record does not back up. The
    // last one writes the raw byte, because a bool could not carry a 2.
    const Case cases[] = {
        {"coin", [](SaveRecord& r) { r.setInt(save::kCoin, -1); }},
        {"diamond", [](SaveRecord& r) { r.setInt(save::kDiamond, -30); }},
        {"shieldNum", [](SaveRecord& r) { r.setInt(save::kShieldNum, -1); }},
        {"relifeItemNum", [](SaveRecord& r) { r.setInt(save::kRelifeItemNum, -2); }},
        {"petIds", [](SaveRecord& r) { r.setInt(save::kPetIds, 2009, 0); }},
        {"fightPetIds", [](SaveRecord& r) { r.setInt(save::kFightPetIds, 2002, 1); }},
        {"fightPrincessId", [](SaveRecord& r) { r.setInt(save::kFightPrincessId, 1003); }},
        {"levelStarNum", [](SaveRecord& r) { r.setInt(save::kLevelStarNum, 4, 7); }},
        {"completeLevel", [](SaveRecord& r) { r.setInt(save::kCompleteLevel, 41); }},
        {"guideStage", [](SaveRecord& r) { r.setInt(save::kGuideStage, 9); }},
        {"musicOn", [](SaveRecord& r) { r.bytes[save::kMusicOn] = 2; }},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so the fault can only come from the one change.
        SaveRecord r = SaveRecord::defaults();
        c.breakIt(r);
        std::string fault = monkey::recordFault(r);
        EXPECT_NE(fault.find(c.broken), std::string::npos) << c.broken << ": " << fault;
    }
}

// fileFault looks at the length as well as the content. A record is 388 bytes, so one byte less is
// reported as 387 and one more as 389.
TEST(MonkeyChecks, TheSaveFileIsExactlyOneValidRecord) {
    std::vector<uint8_t> good = bytesOf(SaveRecord::defaults());
    EXPECT_EQ(monkey::fileFault(good), "");
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_NE(monkey::fileFault(shorter).find("387 bytes"), std::string::npos);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_NE(monkey::fileFault(longer).find("389 bytes"), std::string::npos);
    EXPECT_NE(monkey::fileFault({}).find("0 bytes"), std::string::npos);
    // These two have the right length, so only their content can give them away: neither all zeros
    // nor all 0xff may pass for a record.
    EXPECT_NE(monkey::fileFault(std::vector<uint8_t>(save::kRecordSize, 0)).find("no record"), std::string::npos);
    EXPECT_NE(monkey::fileFault(std::vector<uint8_t>(save::kRecordSize, 0xff)).find("no record"), std::string::npos);
    // A file of the right size still has its fields checked, and the message gives the bad value.
    SaveRecord poor = SaveRecord::defaults();
    poor.setInt(save::kCoin, -100);
    EXPECT_NE(monkey::fileFault(bytesOf(poor)).find("coin was -100"), std::string::npos);
}

// progressFault compares an earlier record with a later one and returns an empty string when
// nothing earned was lost. Its last argument tells it that the tutorial level accounts for the
// change.
TEST(MonkeyChecks, ProgressNeverGoesBackwards) {
    SaveRecord before = SaveRecord::defaults();
    before.setInt(save::kPetIds, 2001, 0);
    before.setInt(save::kPetLv, 6, 0);
    before.setInt(save::kCompleteLevel, 5);
    before.setInt(save::kLevelStarNum, 3, 0);
    before.setFlag(save::kGuideOver, true);
    SaveRecord richer = before;
    richer.setInt(save::kPetLv, 7, 0);
    richer.setInt(save::kCoin, 0);  // money may go down, of course
    EXPECT_EQ(monkey::progressFault(before, richer, false), "");

    struct Case {
        const char* named;
        std::function<void(SaveRecord&)> change;
    };
    // Each case takes back one thing that the record above had earned. The first also pins the
    // wording: the index, then the old and the new value.
    const Case cases[] = {
        {"petLv[0] fell from 6 to 1", [](SaveRecord& r) { r.setInt(save::kPetLv, 1, 0); }},
        {"petIds[0]", [](SaveRecord& r) { r.setInt(save::kPetIds, 0, 0); }},
        {"completeLevel", [](SaveRecord& r) { r.setInt(save::kCompleteLevel, 4); }},
        {"levelStarNum[0]", [](SaveRecord& r) { r.setInt(save::kLevelStarNum, 1, 0); }},
        {"tutorial flag", [](SaveRecord& r) { r.setFlag(save::kGuideOver, false); }},
    };
    for (const Case& c : cases) {
        SaveRecord after = before;
        c.change(after);
        EXPECT_NE(monkey::progressFault(before, after, false).find(c.named), std::string::npos) << c.named;
    }
    // The tutorial level replaces the stars of level 1.
    SaveRecord tutorial = before;
    // The same drop from 3 stars to 1 is a fault in the cases above; only the true passed below
    // makes it acceptable.
    tutorial.setInt(save::kLevelStarNum, 1, 0);
    EXPECT_EQ(monkey::progressFault(before, tutorial, true), "");
}

// Gives each test a silent log, the real assets and a valid save file in a scratch directory. The
// tests wrap the fake platform in a monkey that is told the path of that file.
class MonkeyPauseTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // setLogSink hands back the sink it replaces, so quiet holds the earlier sink, not the
        // silent one.
        quiet = eng::setLogSink([](std::string_view) {});
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        const SaveRecord r = SaveRecord::defaults();
        dir.write("userData.dat", std::string(r.bytes.begin(), r.bytes.end()));
    }
    void TearDown() override {
        // The sink is shared by the whole process and must be put back, or later tests would log
        // nothing.
        eng::setLogSink(quiet);
        EngineFixture::TearDown();
    }
    // Frames as the program runs them, the monkey checking each.
    void run(monkey::MonkeyPlatform& m, int n) {
        // Stops at the first fault, so fewer than n frames may run. Later calls then do nothing,
        // and the fault stays there to be read.
        for (int i = 0; i < n && m.fault().empty(); ++i) director().runFrame(m);
    }
    eng::LogSink quiet;
    testsupport::ScratchDir dir{"monkey_pause"};
    testsupport::FakePlatform platform;
};

TEST_F(MonkeyPauseTest, AGamePausedWithNothingOpenIsAFaultAfterTheGrace) {
    monkey::MonkeyPlatform m(platform, 1, dir.file("userData.dat"));
    run(m, 30);
    ASSERT_EQ(m.fault(), "");

    // Held by the pause screen: as long as it likes.
    auto pause = PauseLayer::create();
    // The screen is up before the director pauses, so no frame runs paused without it.
    scene->addChild(pause);
    director().pause();
    run(m, 120);
    EXPECT_EQ(m.fault(), "");

    // The screen goes and the pause stays.
    pause->removeFromParent();
    // Checks both sides of the limit: the full grace must pass without a fault, and two more
    // frames must bring one.
    run(m, monkey::MonkeyPlatform::kPausedGrace);
    EXPECT_EQ(m.fault(), "") << "a pop-up may come a frame after the pause";
    run(m, 2);
    EXPECT_NE(m.fault().find("paused with no pop-up open"), std::string::npos) << m.fault();
    EXPECT_TRUE(director().hasEnded()) << "the first fault ends the run";
}

TEST_F(MonkeyPauseTest, ATutorialHandLeftOnAButtonThatIsGoneIsAFault) {
    auto guide = GuideLayer::create();
    scene->addChild(guide, GuideLayer::kTag, GuideLayer::kTag);
    auto gone = eng::Node::create();
    gone->setContentSize({100, 100});
    gone->setPosition(300, 300);
    guide->showClickGuide(gone.get());  // never on the screen, and never will be
    // The monkey is made after the hand is shown, so the button is already missing on the first
    // frame it checks.
    monkey::MonkeyPlatform m(platform, 3, dir.file("userData.dat"));
    run(m, monkey::MonkeyPlatform::kHandGrace);
    EXPECT_EQ(m.fault(), "") << "a screen still being built has its grace";
    run(m, 3);
    EXPECT_NE(m.fault().find("hand points at a button"), std::string::npos) << m.fault();
}

TEST_F(MonkeyPauseTest, ASaveFileThatGoesWrongMidRunIsCaught) {
    monkey::MonkeyPlatform m(platform, 2, dir.file("userData.dat"));
    run(m, 10);
    ASSERT_EQ(m.fault(), "");
    // The file is overwritten between two frames with 200 bytes, which is too short for a record.
    // The single frame below must report it, so a bad save gets no grace.
    dir.write("userData.dat", std::string(200, '\1'));
    run(m, 1);
    EXPECT_NE(m.fault().find("200 bytes"), std::string::npos) << m.fault();
}

}  // namespace
