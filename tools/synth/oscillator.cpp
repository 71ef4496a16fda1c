#include "synth/oscillator.h"

#include <algorithm>
#include <cmath>

#include "synth/signal.h"

namespace korvane::synth {
namespace {

// Residual that rounds a unit jump at phase 0 over one sample on each side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Next(double hz) {
    const double dt = std::min(std::abs(hz) / kSampleRate, 0.5);
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(kTwoPi * phase_); break;
        case Wave::Saw: out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
        case Wave::Square: {
            out = phase_ < width_ ? 1.0 : -1.0;
            out += PolyBlep(phase_, dt);
            out -= PolyBlep(std::fmod(phase_ + 1.0 - width_, 1.0), dt);
            break;
        }
        // Its harmonics fall fast enough that it needs no smoothing; starts at 0 like sine.
        case Wave::Triangle: out = 1.0 - 4.0 * std::abs(std::fmod(phase_ + 0.25, 1.0) - 0.5); break;
        case Wave::Noise: out = noise_.White(); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return out;
}

}  // namespace korvane::synth
