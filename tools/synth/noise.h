#pragma once

#include <cstdint>

namespace korvane::synth {

// Seeded noise, the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}

    // Uniform in [-1, 1).
    double White();
    // Uniform in [0, 1).
    double Unit();
    // Random walk held near zero: deep rumbles.
    double Brown();
    // Roughly -3 dB per octave.
    double Pink();

private:
    std::uint32_t Next();

    std::uint32_t state_;
    double brown_ = 0.0;
    double pink_[3] = {0.0, 0.0, 0.0};
};

}  // namespace korvane::synth
