/*
 * Smooths a signal with one stored low-pass value; the high-pass output is the input minus that
 * value.
 */
#include "synth/one_pole.h"

#include <algorithm>
#include <cmath>

#include "synth/signal.h"

namespace korvane::synth {

void OnePole::SetCutoff(double hz) {
    // The limits, 1 Hz and 21609 Hz, keep the coefficient strictly between 0 and 1, so low_ cannot
    // overshoot its input.
    const double clamped = std::clamp(hz, 1.0, kSampleRate * 0.49);
    coefficient_ = 1.0 - std::exp(-kTwoPi * clamped / kSampleRate);
}

double OnePole::Process(double x) {
    low_ += coefficient_ * (x - low_);
    return mode_ == Mode::LowPass ? low_ : x - low_;
}

}  // namespace korvane::synth
