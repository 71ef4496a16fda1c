/*
 * Expands a 64-bit seed into four state words and draws 64-bit numbers from them. Value and both
 * Range overloads derive from NextU64, so each call advances the same sequence.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

namespace korvane {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // SplitMix64 advances seed on each call, so the four words differ and cannot all be zero, a
    // state the generator would never leave.
    for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// Keeps the top 53 bits, as many as a double holds exactly.
double Random::Value() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top partial bucket so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // Range(1, 7) has span 6, so the top 4 draws are rejected; a draw of 10 gives 1 + 10 % 6 = 5.
    std::uint64_t draw = NextU64();
    while (draw >= limit) draw = NextU64();
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const float u = static_cast<float>(Value());
    const float value = (max - min) * u + min;
    // Rounding to float can land exactly on max; keep the range half-open.
    return value < max || max <= min ? value : min;
}

Random& Random::Shared() {
    static Random shared(EntropySeed());
    return shared;
}

std::uint64_t Random::EntropySeed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The clock still varies the seed where random_device is deterministic.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now;
}

}  // namespace korvane
