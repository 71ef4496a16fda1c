#pragma once

#include <vector>

#include "synth/one_pole.h"
#include "synth/signal.h"

namespace korvane::synth {

// A feedback delay whose repeats grow darker; ping-pong bounces them between the sides.
class Echo {
public:
    Echo(double delaySeconds, double feedback, double toneHz, bool pingPong);

    // The repeats only (no dry sound). With loop, repeats from the end come round.
    Stereo Wet(const Stereo& dry, bool loop);
    Signal Wet(const Signal& dry);

    // One frame in, one frame of echo out.
    void Process(double inLeft, double inRight, double& outLeft, double& outRight);

private:

    std::vector<double> left_, right_;
    std::size_t index_ = 0;
    double feedback_;
    bool pingPong_;
    OnePole toneLeft_, toneRight_;
};

}  // namespace korvane::synth
