#pragma once
// Two random generators. Every game rule draws from the shared game
// generator (seeded once from --seed, so a seed replays the same game);
// looks (particle jitter, screen effects) draw from the second one, so that
// drawing never shifts the game's sequence. The mapping from raw bits to
// ranges is our own, so a seed gives the same numbers with every compiler
// and standard library.

#include <cstdint>
#include <random>

namespace eng {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 5489u) { reseed(seed); }

    // Restarts the sequence from `seed`.
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform integer in [lo, hi], both included (the bounds may be swapped).
    int nextInt(int lo, int hi);
    // Uniform float in [0, 1).
    float nextFloat();
    // Uniform float in [lo, hi).
    float nextFloat(float lo, float hi) { return lo + (hi - lo) * nextFloat(); }
    // Raw 32 random bits.
    uint32_t nextBits() {
        ++draws_;
        return static_cast<uint32_t>(engine_());
    }
    // Raw draws since the last reseed: with the seed, where the sequence stands.
    uint64_t drawCount() const { return draws_; }

private:
    std::mt19937 engine_;
    uint64_t seed_ = 0;
    uint64_t draws_ = 0;
};

// A seed taken from the clock, for runs started without --seed.
uint64_t clockSeed();

// The shared game generator.
RandomGenerator& gameRandom();
void seedRandom(uint64_t seed);
int randomInt(int lo, int hi);
float randomFloat();  // [0, 1)
float randomFloat(float lo, float hi);

// The looks-only generator.
RandomGenerator& lookRandom();
void seedLookRandom(uint64_t seed);
int lookRandomInt(int lo, int hi);
float lookRandomFloat();  // [0, 1)
float lookRandomFloat(float lo, float hi);

}  // namespace eng
