/*
 * Loads the wheel's segments and settles where a draw lands and what it costs. Segments are
 * numbered from 1 outside and stored from 0. A caller asks fixedSegment first and turns to
 * segmentForRoll when it answers 0.
 */
#include "game/data/LotteryData.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/data/CSVParser.h"

bool LotteryData::load(const std::string& name) {
    segments_ = {};
    CSVParser::Csv table(name);
    if (!table.errorText.empty()) eng::log(name, ": ", table.errorText);
    bool complete = true;
    for (int k = 1; k <= kSegments; ++k) {
        try {
            const CSVParser::Row& row = table[static_cast<std::size_t>(k)];
            LotterySegment& s = segments_[static_cast<std::size_t>(k - 1)];
            s.rewardId = std::atoi(row[1].c_str());
            s.count = std::atoi(row[2].c_str());
            s.weight = std::max(0, std::atoi(row[3].c_str()));
        } catch (const CSVParser::Error& e) {
            eng::log(name, ": ", e.what(), " (segment ", k, ")");
            // A row may fail after some columns were stored, so the whole segment is cleared
            // rather than left half filled.
            segments_[static_cast<std::size_t>(k - 1)] = {};
            complete = false;
        }
    }
    return complete;
}

// Numbers outside 1..8 are clamped to the nearest segment.
const LotterySegment& LotteryData::segment(int k) const {
    return segments_[static_cast<std::size_t>(std::clamp(k, 1, kSegments) - 1)];
}

LotterySegment& LotteryData::segment(int k) {
    return segments_[static_cast<std::size_t>(std::clamp(k, 1, kSegments) - 1)];
}

// With weights 50 and 50, roll 49 gives segment 1, while rolls 50 and 100 give segment 2. If no
// segment has a weight, the answer is 8.
int LotteryData::segmentForRoll(int roll) const {
    int total = 0;
    int lastWeighted = kSegments;
    for (int k = 1; k <= kSegments; ++k) {
        const LotterySegment& s = segments_[static_cast<std::size_t>(k - 1)];
        if (s.weight <= 0) continue;
        total += s.weight;
        lastWeighted = k;
        if (total > roll) return k;
    }
    return lastWeighted;
}

int LotteryData::fixedSegment(int drawsSoFar) {
    static constexpr std::array<int, 5> kFirstDraws = {1, 7, 3, 6, 2};
    if (drawsSoFar < 0 || drawsSoFar >= static_cast<int>(kFirstDraws.size())) return 0;
    return kFirstDraws[static_cast<std::size_t>(drawsSoFar)];
}

int LotteryData::drawPrice(int drawsSoFar, int diamondValue) { return diamondValue * (drawsSoFar + 10); }
