/*
 * Computes note levels: Held covers attack, decay and sustain, and At adds the release.
 */
#include "synth/envelope.h"

#include <algorithm>

namespace korvane::synth {

double Adsr::Held(double t) const {
    if (t < attack_) return attack_ > 0.0 ? t / attack_ : 1.0;
    const double d = t - attack_;
    if (d < decay_) {
        const double left = 1.0 - d / decay_;
        // Halfway through the decay, with a sustain of 0.5, this gives 0.625.
        return sustain_ + (1.0 - sustain_) * left * left;
    }
    return sustain_;
}

double Adsr::At(double t, double hold) const {
    if (t < 0.0) return 0.0;
    if (t < hold) return Held(t);
    const double r = t - hold;
    if (r >= release_) return 0.0;
    const double left = 1.0 - r / release_;
    // A note let go halfway through its attack releases from 0.5, so the level does not jump.
    return Held(hold) * left * left;
}

}  // namespace korvane::synth
