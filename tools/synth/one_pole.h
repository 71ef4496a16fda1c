#pragma once

namespace korvane::synth {

// One-pole filter, 6 dB per octave, low- or high-pass. The cutoff may change per sample.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };

    OnePole(Mode mode, double cutoffHz) : mode_(mode) { SetCutoff(cutoffHz); }

    void SetCutoff(double hz);
    double Process(double x);

private:
    Mode mode_;
    double coefficient_ = 1.0;
    double low_ = 0.0;
};

}  // namespace korvane::synth
