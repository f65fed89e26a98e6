/*
 * Checks how a wheel roll is turned into a segment, first with a full table and then with a broken
 * one, and pins the fixed results of the first draws. The tables are written by the tests, so the
 * borders can be worked out from the weights shown.
 */
#include "game/data/LotteryData.h"
#include "tests/game/data/DataFixture.h"

namespace {

class Lottery : public DataFixture {};

// The weights add up to 20, 35, 50, 60, 65, 80, 92 and 100. Roll 19 is below 20 and stays in
// segment 1, while 20 starts segment 2.
TEST_F(Lottery, RollsWalkTheRunningTotals) {
    useOwnAssets();
    writeAsset("data/lottery.csv",
               "k,id,count,weight\r\n1,6000,200,20\r\n2,6001,10,15\r\n3,6010,1,15\r\n4,6000,500,10\r\n"
               "5,8001,1,5\r\n6,6008,1,15\r\n7,6004,1,12\r\n8,6003,3,8\r\n");
    LotteryData lottery;
    ASSERT_TRUE(lottery.load());
    EXPECT_EQ(lottery.segment(4).count, 500);
    EXPECT_EQ(lottery.segmentForRoll(1), 1);
    EXPECT_EQ(lottery.segmentForRoll(19), 1);
    EXPECT_EQ(lottery.segmentForRoll(20), 2) << "segment k covers its preceding total up to its own minus one";
    EXPECT_EQ(lottery.segmentForRoll(91), 7);
    EXPECT_EQ(lottery.segmentForRoll(92), 8);
    EXPECT_EQ(lottery.segmentForRoll(99), 8);
    EXPECT_EQ(lottery.segmentForRoll(100), 8) << "the top roll still lands on the wheel";
}

TEST_F(Lottery, ZeroWeightsAreNeverChosenAndShortTablesAreLogged) {
    useOwnAssets();
    writeAsset("data/lottery.csv", "k,id,count,weight\r\n1,6000,1,50\r\n2,6001,1,0\r\n3,6002,1,30\r\n4,6003\r\n");
    LotteryData lottery;
    EXPECT_FALSE(lottery.load());
    // Segments 1 and 2 both end at total 50, leaving 2 no rolls; 3 covers 50 to 79.
    EXPECT_EQ(lottery.segmentForRoll(50), 3);
    EXPECT_EQ(lottery.segmentForRoll(95), 3) << "weights below 100 fall to the last weighted segment";
    // The short line does contain 6003, but an incomplete segment is not filled in halfway.
    EXPECT_EQ(lottery.segment(4).rewardId, 0);
    EXPECT_TRUE(logged("data/lottery.csv: can't return this value (doesn't exist) (segment 4)")) << allLog();
    EXPECT_TRUE(logged("data/lottery.csv: can't return this row (doesn't exist) (segment 5)"));
}

TEST(LotteryRules, FirstDrawsAndPrices) {
    EXPECT_EQ(LotteryData::fixedSegment(0), 1);
    EXPECT_EQ(LotteryData::fixedSegment(1), 7);
    EXPECT_EQ(LotteryData::fixedSegment(2), 3);
    EXPECT_EQ(LotteryData::fixedSegment(3), 6);
    EXPECT_EQ(LotteryData::fixedSegment(4), 2);
    // Segments are numbered from 1, so 0 means that this draw has no fixed result.
    EXPECT_EQ(LotteryData::fixedSegment(5), 0);
    EXPECT_EQ(LotteryData::drawPrice(1, 1), 11);
    EXPECT_EQ(LotteryData::drawPrice(2, 1), 12);
}

}  // namespace
