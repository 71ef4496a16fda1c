#pragma once

#include <cmath>

namespace korvane::synth {

// Falls from 1 towards 0 with the time constant tau.
inline double Fall(double t, double tau) { return std::exp(-t / tau); }

// A short fade over the first `seconds` so nothing starts with a click.
inline double Onset(double t, double seconds) { return t < seconds ? t / seconds : 1.0; }

// Attack, decay, sustain, release. The note is held for `hold` seconds from its start;
// the release starts from wherever the envelope is then. Decay and release fall along a
// curve, as struck and plucked things do.
class Adsr {
public:
    Adsr(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // Level at t seconds after the start of a note held for `hold` seconds.
    double At(double t, double hold) const;
    // Seconds until a note held for `hold` is silent.
    double Length(double hold) const { return hold + release_; }

private:
    double Held(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

}  // namespace korvane::synth
