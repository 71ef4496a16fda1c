/*
 * Set derives the coefficients and leaves the two state values alone, so cutoff can change between
 * Process calls without restarting the sound.
 */
#include "synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>

#include "synth/signal.h"

namespace korvane::synth {

void StateVariableFilter::Set(double cutoffHz, double resonance) {
    // Staying below half the sample rate keeps the tangent's argument under pi/2, where it would
    // blow up.
    const double hz = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    g_ = std::tan(kPi * hz / kSampleRate);
    k_ = 1.0 / std::max(resonance, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

StateVariableFilter::Output StateVariableFilter::Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace korvane::synth
