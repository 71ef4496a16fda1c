/*
 * Draws every kind of noise from one xorshift state, so each call, whatever its colour, moves the
 * sequence on for the others. A zero state would stay zero forever, which is why the constructor
 * replaces a zero seed.
 */
#include "synth/noise.h"

namespace korvane::synth {

std::uint32_t Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits over 2^24 reach at most 1 - 2^-24, never 1.
double Noise::Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }

double Noise::White() { return Unit() * 2.0 - 1.0; }

double Noise::Brown() {
    brown_ = (brown_ + 0.02 * White()) * 0.998;
    return brown_ * 3.5;
}

double Noise::Pink() {
    // Three leaky integrators at spread rates (Paul Kellet's economy filter).
    const double white = White();
    pink_[0] = 0.99765 * pink_[0] + white * 0.0990460;
    pink_[1] = 0.96300 * pink_[1] + white * 0.2965164;
    pink_[2] = 0.57000 * pink_[2] + white * 1.0526913;
    return (pink_[0] + pink_[1] + pink_[2] + white * 0.1848) * 0.25;
}

}  // namespace korvane::synth
