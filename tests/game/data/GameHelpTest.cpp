/*
 * Tests the progress rules behind the menus: purchase hints, achievements, level stars, the daily
 * free draw, the timed reward box and chapter chests. The Progress fixture supplies small tables
 * and a fresh save, then tests change the UserDataManager singleton and ask GameHelp what it now
 * reports. setCoin and setDiamond add their argument to the balance, so negative amounts spend.
 * Time-dependent tests replace the game clock, and some read the save file directly to tell what
 * was stored from what only memory holds.
 */
#include <ctime>

#include "game/data/GameHelp.h"
#include "game/data/LocalClock.h"
#include "tests/game/data/DataFixture.h"

namespace {

// Noon keeps the date well away from midnight. The struct tm fields count years from 1900 and
// months from 0, so March 2026 is stored as 126 and 2.
std::time_t localNoon(int year, int month, int day) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

class Progress : public DataFixture {
protected:
    // The base SetUp must run first, as it chooses the folder the tables go into. Loading comes
    // last: the singleton outlives each test, and loading from a folder without a save brings it
    // back to the defaults of 100 coins and no diamonds.
    void SetUp() override {
        DataFixture::SetUp();
        useOwnAssets();
        // The row with id 0 holds upgrade prices by current level: 100 coins from level 1, 200
        // from level 2, and 0 under level 10. The last column is the unlock price in diamonds.
        writeAsset("data/princess.csv",
                   "id,1,2,3,4,5,6,7,8,9,10,price\r\n"
                   "1001,10,11,12,13,14,15,16,17,18,19,0\r\n"
                   "1002,20,21,22,23,24,25,26,27,28,29,400\r\n"
                   "1003,30,31,32,33,34,35,36,37,38,39,300\r\n"
                   "0,100,200,300,400,500,600,700,800,900,0\r\n");
        writeAsset("data/pet.csv",
                   "id,price,up,attack,grow,interval,range\r\n"
                   "2001,60,0,20,5,1.5,0\r\n2002,200,0,1,1,0,0\r\n2003,150,0,30,8,1.5,0\r\n"
                   "2004,300,0,25,7,1.4,0\r\n2005,400,0,22,7,1.3,0\r\n");
        // After the id come the targets of five stages; achievement 2 asks for 100, 300, 400, 500
        // and then 1000 kills.
        writeAsset("data/achievement.csv",
                   "id,s1,s2,s3,s4,s5\r\n0,3,8,16,24,40\r\n1,2,4,6,8,10\r\n2,100,300,400,500,1000\r\n"
                   "3,2,4,6,8,10\r\n4,10,30,60,90,120\r\n");
        writeAsset("data/item.csv", "id,value\r\n6002,7\r\n");
        data().loadUserData();
    }
    void TearDown() override {
        // Removes the fixed clock so that it does not carry over into the next test.
        gameclock::setClock({});
        DataFixture::TearDown();
    }
    static UserDataManager& data() { return UserDataManager::getInstance(); }
    static void setNow(std::time_t t) {
        // The time is captured by value, so the clock stands still until the next setNow.
        gameclock::setClock([t] { return t; });
    }
};

// The result is a zero-based row index, or -1 for none. With 500 diamonds, 1002 at 400 is reported
// as 1 even though it is already unlocked.
TEST_F(Progress, HeroineUnlockHintIgnoresWhatIsOwned) {
    data().setDiamond(500);
    data().unlockPrincess(1002);
    EXPECT_EQ(GameHelp::getRoleUnlockEnable(), 1);
    data().setDiamond(-150);  // 350: only 1003 (300) is covered
    EXPECT_EQ(GameHelp::getRoleUnlockEnable(), 2);
    // 250 diamonds cover neither 400 nor 300.
    data().setDiamond(-100);
    EXPECT_EQ(GameHelp::getRoleUnlockEnable(), -1);
}

TEST_F(Progress, HeroineUpgradeHintStopsAtTheTopLevel) {
    EXPECT_TRUE(GameHelp::getRoleUpEnable()) << "100 coins cover level 1 -> 2";
    data().setPrincessLv(2);
    EXPECT_FALSE(GameHelp::getRoleUpEnable());
    data().setCoin(100000);
    // The price under level 10 is 0, which any purse covers, so only a separate check of the top
    // level can give false here.
    data().setPrincessLv(10);
    EXPECT_FALSE(GameHelp::getRoleUpEnable()) << "nothing to buy at level 10, whatever line 4 says";
}

// Unlike the heroine hint, the pet unlock hint skips owned pets. Unlocking takes no diamonds by
// itself: the 160 still cover the 150 of 2003 after 2001 is unlocked.
TEST_F(Progress, PetHints) {
    EXPECT_EQ(GameHelp::getPetUpEnable(), -1) << "no pet owned";
    EXPECT_EQ(GameHelp::getPetUnlockEnable(), -1) << "no diamonds";
    data().setDiamond(160);
    EXPECT_EQ(GameHelp::getPetUnlockEnable(), 0);
    data().unlockPet(2001);
    EXPECT_EQ(GameHelp::getPetUnlockEnable(), 2) << "2002 costs 200, 2003 150";
    EXPECT_EQ(GameHelp::getPetUpEnable(), 0) << "100 coins cover level 1 -> 2";
    data().setPetLv(2001, 10);
    data().setCoin(100000);
    EXPECT_EQ(GameHelp::getPetUpEnable(), -1) << "a level-10 pet is never upgradable";
    data().unlockPet(2004);
    // 2001 is at its top level, so the search moves on to 2004, whose index is 3.
    EXPECT_EQ(GameHelp::getPetUpEnable(), 3);
    // The balance is 100100, and this change leaves exactly 99.
    data().setCoin(-100000 - 100 + 99);
    EXPECT_EQ(GameHelp::getPetUpEnable(), -1) << "99 coins do not cover 100";
}

TEST_F(Progress, AchievementWaitingAndFinished) {
    EXPECT_FALSE(GameHelp::getAchievementRewardEnable());
    data().addKillNum(600);
    EXPECT_TRUE(GameHelp::isAchieveRewardWaiting(2));
    // The argument is the achievement's id, and each call moves it on by one stage. Three calls go
    // past 100, 300 and 400 to the target of 500.
    for (int i = 0; i < 3; ++i) data().setAchieveLv(2);
    EXPECT_TRUE(GameHelp::isAchieveRewardWaiting(2)) << "stage 3 target 500, 600 kills";
    data().setAchieveLv(2);
    EXPECT_FALSE(GameHelp::isAchieveRewardWaiting(2)) << "stage 4 target 1000";
    data().addKillNum(5000);
    EXPECT_TRUE(GameHelp::getAchievementRewardEnable());
    data().setAchieveLv(2);
    EXPECT_FALSE(GameHelp::isAchieveRewardWaiting(2)) << "stage 5 is finished";
    EXPECT_FALSE(GameHelp::getAchievementRewardEnable());
    // Achievement 1 follows the heroine's level, and its first target is 2.
    data().setPrincessLv(2);
    EXPECT_TRUE(GameHelp::isAchieveRewardWaiting(1));
    EXPECT_EQ(tables::achieveReward(1, 0), 10);
    EXPECT_EQ(tables::achieveReward(4, 4), 100);
}

struct StarCase {
    int kills;
    int stars;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.kills << " kills"; }

class RunStars : public testing::TestWithParam<StarCase> {};

// With 20 enemies the shares 0.5, 0.7 and 0.9 fall at 10, 14 and 18 kills, and reaching a share
// exactly is enough.
TEST_P(RunStars, ByShareOfKills) {
    EXPECT_EQ(GameHelp::getRunStars(GetParam().kills, 20, 0.5f, 0.7f, 0.9f), GetParam().stars);
}

// The values sit on each border and one kill below it: 18 gives three stars, 17 only two.
INSTANTIATE_TEST_SUITE_P(TwentyEnemies, RunStars,
                         testing::Values(StarCase{20, 3}, StarCase{18, 3}, StarCase{17, 2}, StarCase{14, 2},
                                         StarCase{13, 1}, StarCase{10, 1}, StarCase{9, 0}, StarCase{0, 0}));

// Other ratios, and a level with no enemies at all: all three stars.
TEST(RunStarsRule, TenEnemiesAndALevelWithNone) {
    EXPECT_EQ(GameHelp::getRunStars(9, 10, 0.4f, 0.6f, 0.9f), 3);
    // 0.6f is slightly larger than 0.6, so a share computed in double would miss this border;
    // computed in float, 6 of 10 equals it.
    EXPECT_EQ(GameHelp::getRunStars(6, 10, 0.4f, 0.6f, 0.9f), 2);
    EXPECT_EQ(GameHelp::getRunStars(4, 10, 0.4f, 0.6f, 0.9f), 1);
    EXPECT_EQ(GameHelp::getRunStars(3, 10, 0.4f, 0.6f, 0.9f), 0);
    // Dividing 0 by 0 gives NaN, which fails every comparison with a threshold, so an empty level
    // needs its own rule.
    EXPECT_EQ(GameHelp::getRunStars(0, 0, 0.4f, 0.6f, 0.9f), 3);
}

// recordLevelStars returns the diamonds it paid. The 7 matches the value of 6002 in the fixture's
// item.csv.
TEST_F(Progress, LevelStarsOnlyRiseAndThreeStarsPayOnce) {
    EXPECT_EQ(GameHelp::recordLevelStars(5, 2), 0);
    EXPECT_EQ(GameHelp::recordLevelStars(5, 1), 0);
    EXPECT_EQ(data().getLevelStarNum(5), 2);
    EXPECT_EQ(GameHelp::recordLevelStars(5, 3), 7);
    EXPECT_EQ(data().getDiamond(), 7);
    EXPECT_EQ(intAt(saveBytes(), 0), 7) << "the bonus is saved at once";
    // Stars are stored as four-byte integers from offset 72 for level 1, so level 5 is at 72 + 16
    // = 88.
    EXPECT_EQ(intAt(saveBytes(), 72 + 4 * 4), 3);
    EXPECT_EQ(GameHelp::recordLevelStars(5, 3), 0);
    EXPECT_EQ(data().getDiamond(), 7);
}

// Level 0 is recorded as level 1 and may lower it, here from 3 stars to 1, where an ordinary level
// keeps its best. The diamonds are noted after the first call, so a bonus paid there does not
// count.
TEST_F(Progress, TheTutorialWritesLevelOneAndPaysNothing) {
    GameHelp::recordLevelStars(1, 3);
    const int diamonds = data().getDiamond();
    EXPECT_EQ(GameHelp::recordLevelStars(0, 1), 0);
    EXPECT_EQ(data().getLevelStarNum(1), 1);
    EXPECT_EQ(data().getDiamond(), diamonds);
}

// refreshFreeLottery returns true only when it switches the free draw on, not whenever one is
// available.
TEST_F(Progress, FreeLotteryComesBackOnANewDay) {
    setNow(localNoon(2026, 3, 14));
    EXPECT_TRUE(GameHelp::refreshFreeLottery()) << "a new save has never drawn";
    GameHelp::useFreeLottery();
    EXPECT_FALSE(data().getIsFreeLottery());
    EXPECT_EQ(data().getFreeLotteryMonth(), 3);
    EXPECT_EQ(data().getFreeLotteryDay(), 14);
    EXPECT_EQ(intAt(saveBytes(), 324), 3) << "the draw is saved";

    EXPECT_FALSE(GameHelp::refreshFreeLottery()) << "same day";
    setNow(localNoon(2027, 3, 14));
    EXPECT_FALSE(GameHelp::refreshFreeLottery()) << "only month and day are compared";
    setNow(localNoon(2026, 4, 14));
    EXPECT_TRUE(GameHelp::refreshFreeLottery());
    EXPECT_TRUE(data().getIsFreeLottery());
    // The flag in the file still has the value from the draw, because refreshing does not save.
    EXPECT_EQ(saveBytes()[332], 0) << "switched on in memory only";
    setNow(localNoon(2026, 3, 15));
    // The date differs from the last draw on March 14, but the flag is already set, so nothing
    // changes.
    EXPECT_FALSE(GameHelp::refreshFreeLottery()) << "already on";
}

TEST_F(Progress, RewardBoxCountsTwelveHours) {
    const std::time_t t = localNoon(2026, 6, 1);
    setNow(t);
    EXPECT_EQ(GameHelp::getRewardBoxRemaining(), 0) << "never opened";
    data().setCompleteLevel(7);
    EXPECT_EQ(GameHelp::openRewardBox(), 700);
    EXPECT_EQ(intAt(saveBytes(), 348), static_cast<int>(t)) << "the time is saved at once";
    EXPECT_EQ(GameHelp::getRewardBoxRemaining(), 43200);
    setNow(t + 43199);
    EXPECT_EQ(GameHelp::getRewardBoxRemaining(), 1);
    setNow(t + 43200);
    EXPECT_EQ(GameHelp::getRewardBoxRemaining(), 0);
    // Uncapped, the wait would be 43200 + 100000 = 143200 seconds.
    setNow(t - 100000);
    EXPECT_EQ(GameHelp::getRewardBoxRemaining(), 43200) << "a clock set back waits one interval at most";
    EXPECT_EQ(formatCountdown(43200), "12:00:00");
    // 3725 is 3600 + 2 * 60 + 5. Negative input below is shown as zero.
    EXPECT_EQ(formatCountdown(3725), "01:02:05");
    EXPECT_EQ(formatCountdown(-4), "00:00:00");
}

TEST_F(Progress, ChapterChests) {
    EXPECT_EQ(GameHelp::getChestRequiredLevel(1), 16);
    data().setCompleteLevel(15);
    EXPECT_FALSE(GameHelp::isChestOpenable(1));
    EXPECT_TRUE(GameHelp::isChestOpenable(0));
    data().setCompleteLevel(16);
    ASSERT_TRUE(GameHelp::isChestOpenable(1));
    // Despite its name this pays the chest's 200 diamonds and marks it as taken, so the same chest
    // cannot be opened again.
    data().getLevelReward(1);
    EXPECT_EQ(data().getDiamond(), 200);
    EXPECT_FALSE(GameHelp::isChestOpenable(1));
    EXPECT_FALSE(GameHelp::isChestOpenable(4));
}

}  // namespace

namespace {

// Needs no fixture, as these lookups use neither a save nor the CSV files. It pins the edges: an
// unknown id gives 0, while an upgrade from the top level gives -1, which cannot be mistaken for a
// price.
TEST(BuiltInTables, IndexedByIdAndLevel) {
    EXPECT_EQ(tables::petAttackRange(2001, 1), 250);
    EXPECT_EQ(tables::petAttackRange(2002, 10), 200);
    EXPECT_EQ(tables::petAttackRange(2005, 7), 475);
    EXPECT_EQ(tables::petAttackRange(2006, 1), 0);
    // A level beyond the table is the nearest level's, in the gallery as in the fight.
    EXPECT_EQ(tables::petAttackRange(2003, 11), 550);
    EXPECT_EQ(tables::petAttackRange(2004, 0), 350);
    EXPECT_EQ(tables::equIcon(8003, 1), "icon/equ_8003_1.png");
    EXPECT_EQ(tables::equIcon(8003, 4), "icon/equ_8003_1.png");
    // The picture changes after level 4: level 4 still shows the first, level 5 the second and
    // level 11 the third.
    EXPECT_EQ(tables::equIcon(8003, 5), "icon/equ_8003_2.png");
    EXPECT_EQ(tables::equIcon(8001, 11), "icon/equ_8001_3.png");
    EXPECT_EQ(tables::petUpPrice(1), 100);
    EXPECT_EQ(tables::petUpPrice(3), 400);
    EXPECT_EQ(tables::petUpPrice(9), 1000);
    EXPECT_EQ(tables::petUpPrice(10), -1) << "pets stop at level 10";
    EXPECT_EQ(tables::equUpPrice(11), 1200);
    EXPECT_EQ(tables::equUpPrice(12), -1) << "equipment stops at level 12";
    EXPECT_EQ(tables::achieveReward(3, 2), 30);
    EXPECT_EQ(tables::achieveReward(5, 0), 0);
}

}  // namespace
