/*
 * Runs a pair of circular delay lines that share one index, with a low-pass in each feedback path.
 * Both Wet forms feed a whole sound through the delay and return the repeats without the dry part.
 * The lines and filters keep their contents between frames.
 */
#include "synth/echo.h"

#include <algorithm>

#include "synth/stereo_effect.h"

namespace korvane::synth {

// The lines hold at least one frame, as Process reads a slot before it can wrap. right_ takes its
// size from left_, so left_ must stay declared first.
Echo::Echo(double delaySeconds, double feedback, double toneHz, bool pingPong)
    : left_(std::max<std::size_t>(1, FramesOf(delaySeconds)), 0.0),
      right_(left_.size(), 0.0),
      feedback_(feedback),
      pingPong_(pingPong),
      toneLeft_(OnePole::Mode::LowPass, toneHz),
      toneRight_(OnePole::Mode::LowPass, toneHz) {}

void Echo::Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    // Read before writing: the slot still holds what went in one full delay ago. The first repeat
    // is therefore unfiltered, and later ones pass the low-pass once more per trip.
    outLeft = left_[index_];
    outRight = right_[index_];
    const double backLeft = toneLeft_.Process(pingPong_ ? outRight : outLeft) * feedback_;
    const double backRight = toneRight_.Process(pingPong_ ? outLeft : outRight) * feedback_;
    // Ping-pong feeds the input into one side only; the other side hears it one delay later.
    left_[index_] = (pingPong_ ? (inLeft + inRight) * 0.5 : inLeft) + backLeft;
    right_[index_] = (pingPong_ ? 0.0 : inRight) + backRight;
    if (++index_ == left_.size()) index_ = 0;
}

Stereo Echo::Wet(const Stereo& dry, bool loop) { return RunStereoEffect(*this, dry, loop); }

Signal Echo::Wet(const Signal& dry) {
    // The result is as long as the input, so repeats past the end are lost unless the caller pads
    // the sound first.
    Signal wet(dry.size(), 0.0);
    double l = 0.0, r = 0.0;
    for (std::size_t i = 0; i < dry.size(); ++i) {
        Process(dry[i], dry[i], l, r);
        wet[i] = (l + r) * 0.5;
    }
    return wet;
}

}  // namespace korvane::synth
