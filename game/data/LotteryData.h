#pragma once
// The lottery wheel's eight segments from "data/lottery.csv" (segment,
// reward id, count, weight in per cent) and the rules of a draw that do not
// depend on the screen.

#include <array>
#include <string>

struct LotterySegment {
    int rewardId = 0;
    int count = 0;
    int weight = 0;
};

class LotteryData {
public:
    static constexpr int kSegments = 8;

    // Reads rows 1..8; a missing file, row or column is logged with the file
    // and leaves that segment empty (reward 0, weight 0). Answers whether all
    // eight segments were read.
    bool load(const std::string& name = "data/lottery.csv");

    // Segment k = 1..8.
    const LotterySegment& segment(int k) const;
    LotterySegment& segment(int k);

    // The segment a random roll of 1..100 selects: the first whose running
    // total of weights exceeds the roll. A roll no total exceeds (weights
    // below 100, or the roll 100 itself) lands on the last segment with a
    // weight, so every roll gives a segment.
    int segmentForRoll(int roll) const;

    // The first five draws of a player's life land on fixed segments
    // (1, 7, 3, 6, 2); 0 once they are used up and the roll decides.
    static int fixedSegment(int drawsSoFar);

    // Diamonds of a paid draw: the diamond item's value x (draws so far + 10).
    static int drawPrice(int drawsSoFar, int diamondValue);

private:
    std::array<LotterySegment, kSegments> segments_{};
};
