#include "engine/core/Random.h"

#include <chrono>
#include <utility>

namespace eng {

void RandomGenerator::reseed(uint64_t seed) {
    seed_ = seed;
    draws_ = 0;
    // Fold the high half in so 64-bit seeds that differ only there differ.
    engine_.seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

int RandomGenerator::nextInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    uint64_t bits = nextBits();
    if (span == (uint64_t{1} << 32)) return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(bits));
    // Rejection keeps every value equally likely: draws from the incomplete
    // last block of `span` values are thrown away.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    while (bits >= limit) bits = nextBits();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(bits % span));
}

float RandomGenerator::nextFloat() {
    // 24 bits fill a float's mantissa exactly, so the result is never 1.
    return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
}

uint64_t clockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(mono) << 17);
}

RandomGenerator& gameRandom() {
    static RandomGenerator generator(clockSeed());
    return generator;
}
void seedRandom(uint64_t seed) { gameRandom().reseed(seed); }
int randomInt(int lo, int hi) { return gameRandom().nextInt(lo, hi); }
float randomFloat() { return gameRandom().nextFloat(); }
float randomFloat(float lo, float hi) { return gameRandom().nextFloat(lo, hi); }

RandomGenerator& lookRandom() {
    static RandomGenerator generator(clockSeed() ^ 0x9e3779b97f4a7c15ull);
    return generator;
}
void seedLookRandom(uint64_t seed) { lookRandom().reseed(seed); }
int lookRandomInt(int lo, int hi) { return lookRandom().nextInt(lo, hi); }
float lookRandomFloat() { return lookRandom().nextFloat(); }
float lookRandomFloat(float lo, float hi) { return lookRandom().nextFloat(lo, hi); }

}  // namespace eng
