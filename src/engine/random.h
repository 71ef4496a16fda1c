#pragma once

#include <cstdint>

namespace korvane {

// Seedable random source (xoshiro256**). The same seed gives the same sequence on
// every machine, so a seeded run replays the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    // Uniform in [0, 1).
    double Value();
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max).
    float Range(float min, float max);

    // The run's shared source, seeded once at start-up (--seed).
    static Random& Shared();
    // A seed that differs from run to run, for runs without --seed.
    static std::uint64_t EntropySeed();

private:
    std::uint64_t state_[4];
};

}  // namespace korvane
