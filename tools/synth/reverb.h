#pragma once

#include <vector>

#include "synth/signal.h"

namespace korvane::synth {

// A small stereo room: eight damped feedback combs in parallel, then four all-passes,
// the right side a few samples longer than the left for width.
class Reverb {
public:
    // size 0..1 (how long the tail rings), damping 0..1 (how fast the highs die).
    Reverb(double size, double damping);

    // The wet sound of one stereo sample.
    void Process(double inLeft, double inRight, double& outLeft, double& outRight);
    // The wet sound of a whole signal; with loop it is the steady state of the signal
    // repeating, so the tail of its end rings into its start.
    Stereo Wet(const Stereo& dry, bool loop);

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t index = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t index = 0;
    };

    double ProcessSide(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, double x);

    double feedback_;
    double damping_;
    std::vector<Comb> combsLeft_, combsRight_;
    std::vector<AllPass> allPassLeft_, allPassRight_;
};

}  // namespace korvane::synth
