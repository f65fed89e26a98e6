/*
 * Tests the seeded random generator: replay from a seed, ranges, spread, and the separation of the
 * game's draws from those for looks. Fixed seeds make the results the same on every run, so even
 * the statistical checks cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<int> draws(eng::RandomGenerator& g, int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(g.nextInt(lo, hi));
    return out;
}

TEST(Random, ASeedReplaysTheSameSequence) {
    eng::RandomGenerator a(1234), b(1234), c(1235);
    auto first = draws(a, 50, 0, 1000);
    EXPECT_EQ(first, draws(b, 50, 0, 1000));
    EXPECT_NE(first, draws(c, 50, 0, 1000));
    // Reseeding must drop all state left by the 50 draws already made, so the sequence starts from
    // its beginning again.
    a.reseed(1234);
    EXPECT_EQ(first, draws(a, 50, 0, 1000));
}

// The mapping from bits to a range is ours, so these numbers hold with every
// compiler and standard library; a change here changes every replay.
TEST(Random, SequenceForAKnownSeedIsPinned) {
    eng::RandomGenerator g(42);
    EXPECT_EQ(draws(g, 8, 1, 100), (std::vector<int>{43, 68, 77, 15, 27, 36, 21, 25}));
}

TEST(Random, IntegersStayInsideInclusiveBoundsAndReachBothEnds) {
    struct Case {
        int lo, hi;
    };
    // {10, 1} checks that swapped bounds are accepted and mean 1..10, which is why the test sorts
    // its own copies. {5, 5} has a single possible value, so it counts as both ends.
    for (Case c : {Case{1, 6}, Case{-3, 3}, Case{5, 5}, Case{0, 1}, Case{10, 1}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        eng::RandomGenerator g(7);
        int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        bool sawLo = false, sawHi = false;
        for (int i = 0; i < 2000; ++i) {
            int v = g.nextInt(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sawLo |= v == lo;
            sawHi |= v == hi;
        }
        EXPECT_TRUE(sawLo && sawHi);
    }
    eng::RandomGenerator g(9);
    for (int i = 0; i < 100; ++i) (void)g.nextInt(INT_MIN, INT_MAX);  // the full span must not overflow
}

TEST(Random, DrawsAreEvenlySpread) {
    eng::RandomGenerator g(99);
    std::array<int, 6> counts{};
    // Each face is expected 60000 / 6 = 10000 times. The standard deviation is about 91, so the
    // limit of 400 is over four deviations wide.
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(g.nextInt(1, 6) - 1)];
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
    // Both start at the opposite end of the range, so the first draw replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        float f = g.nextFloat();
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        ASSERT_LT(f, 1.0f);
        ASSERT_GE(f, 0.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

// Effects draw from their own generator, so drawing never shifts the game.
TEST(Random, LooksDoNotDisturbTheGameSequence) {
    eng::seedRandom(5);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(eng::randomInt(0, 99));
    eng::seedRandom(5);
    std::vector<int> withLooks;
    // Two look draws go before each game draw. If both used one generator, the second list would
    // differ from the plain one.
    for (int i = 0; i < 20; ++i) {
        (void)eng::lookRandomInt(0, 99);
        (void)eng::lookRandomFloat(-1, 1);
        withLooks.push_back(eng::randomInt(0, 99));
    }
    EXPECT_EQ(plain, withLooks);
    // The generator still reports the seed it was given after drawing, so a run's seed can be read
    // back later.
    EXPECT_EQ(eng::gameRandom().seed(), 5u);
}

}  // namespace
