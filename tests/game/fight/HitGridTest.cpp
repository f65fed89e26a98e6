// The grid must answer exactly what walking every enemy from the last to the
// first answers, for any field: crowds, touching edges, closed enemies,
// boxes and shots off the grid or with edges that are not finite.

#include "game/fight/HitGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using hitgrid::Box;

int walkAll(const std::vector<Box>& boxes, const eng::Rect& r) {
    for (size_t i = boxes.size(); i-- > 0;)
        if (boxes[i].open && hitgrid::overlaps(boxes[i], r)) return static_cast<int>(i);
    return -1;
}

struct Field {
    const char* name;
    int enemies;
    float spread;  // how far the boxes are scattered
    bool oddBoxes;  // a few with edges that are not finite
};

class HitGridMatchesTheFullWalk : public ::testing::TestWithParam<Field> {};

TEST_P(HitGridMatchesTheFullWalk, ForEveryShot) {
    const Field f = GetParam();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(0.0f, f.spread), side(4.0f, 90.0f), unit(0.0f, 1.0f);
    std::vector<Box> boxes;
    for (int i = 0; i < f.enemies; ++i) {
        // Whole coordinates make touching edges (and cell borders) common.
        float x = std::round(at(rng)), y = std::round(at(rng)), w = std::round(side(rng)), h = std::round(side(rng));
        boxes.push_back({x, y, x + w, y + h, unit(rng) > 0.2f});
    }
    if (f.oddBoxes) {
        boxes[3] = {NAN, 10, 20, 30, true};
        boxes[boxes.size() / 2] = {-INFINITY, 100, 200, INFINITY, true};
    }
    hitgrid::HitGrid grid;
    grid.build(boxes);
    std::vector<eng::Rect> shots;
    for (int s = 0; s < 3000; ++s) {
        shots.push_back({std::round(at(rng) * 1.2f - f.spread * 0.1f), std::round(at(rng) * 1.2f - f.spread * 0.1f),
                         std::round(side(rng) / 4), std::round(side(rng) / 2)});
    }
    shots.push_back({NAN, 5, 10, 10});
    shots.push_back({-1e30f, -1e30f, 2e30f, 2e30f});
    shots.push_back({f.spread * 10, f.spread * 10, 5, 5});
    for (size_t s = 0; s < shots.size(); ++s) {
        const int expected = walkAll(boxes, shots[s]);
        ASSERT_EQ(grid.lastHit(boxes, shots[s]), expected) << "shot " << s;
        // A hit closes its enemy now and then, as a kill does mid-walk.
        if (expected >= 0 && s % 3 == 0) boxes[static_cast<size_t>(expected)].open = false;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, HitGridMatchesTheFullWalk,
                         ::testing::Values(Field{"few", 6, 300, false}, Field{"screen", 300, 700, false},
                                           Field{"crowd", 1000, 400, true}, Field{"sparse", 200, 5000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
