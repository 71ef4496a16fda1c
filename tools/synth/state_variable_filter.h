#pragma once

namespace korvane::synth {

// A resonant 12 dB per octave filter (trapezoidal state-variable form), stable under
// fast cutoff sweeps. Gives low-, band- and high-pass at once.
class StateVariableFilter {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    // resonance: 0.5 is smooth, towards 10 it rings.
    explicit StateVariableFilter(double cutoffHz = 1000.0, double resonance = 0.707) { Set(cutoffHz, resonance); }

    void Set(double cutoffHz, double resonance);
    Output Process(double x);
    double LowPass(double x) { return Process(x).low; }
    double BandPass(double x) { return Process(x).band; }

private:
    double g_ = 0.0;
    double k_ = 1.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace korvane::synth
