#pragma once

#include "synth/noise.h"

namespace korvane::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// An oscillator whose saw and square smooth their jumps (polyBLEP) so high notes do not
// alias. The frequency may change every sample (sweeps, vibrato).
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, std::uint32_t seed = 1) : wave_(wave), phase_(phase), noise_(seed) {}

    // The next sample at frequency hz.
    double Next(double hz);
    // Square duty cycle 0..1.
    void SetPulseWidth(double width) { width_ = width; }
    double Phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;  // 0..1
    double width_ = 0.5;
    Noise noise_;
};

}  // namespace korvane::synth
