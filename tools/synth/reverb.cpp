/*
 * Feeds a mono sum of the input through parallel combs and then all-passes in series, separately
 * for each side. All delay lines keep their contents between calls, so samples must arrive in
 * order and an instance carries the tail of whatever it processed before.
 */
#include "synth/reverb.h"

#include <array>

#include "synth/stereo_effect.h"

namespace korvane::synth {
namespace {

// Mutually prime delays (in samples at 44.1 kHz), as in the classic Schroeder-Moorer room.
constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
// Both sides get the same mono input, so these 23 extra samples on the right are what makes them
// differ.
constexpr std::size_t kSpread = 23;
// Kept low because eight combs add up and each builds on itself: at a feedback of 0.98 a steady
// input grows fiftyfold in one comb.
constexpr double kInputGain = 0.015;

}  // namespace

// A size within 0..1 keeps the feedback between 0.7 and 0.98, below the 1 at which the combs would
// no longer decay.
Reverb::Reverb(double size, double damping) : feedback_(0.7 + 0.28 * size), damping_(damping * 0.4) {
    for (std::size_t length : kCombs) {
        combsLeft_.push_back({std::vector<double>(length, 0.0)});
        combsRight_.push_back({std::vector<double>(length + kSpread, 0.0)});
    }
    for (std::size_t length : kAllPasses) {
        allPassLeft_.push_back({std::vector<double>(length, 0.0)});
        allPassRight_.push_back({std::vector<double>(length + kSpread, 0.0)});
    }
}

double Reverb::ProcessSide(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, double x) {
    double out = 0.0;
    for (Comb& comb : combs) {
        // Reading before overwriting the same slot makes the delay exactly the buffer's length.
        const double y = comb.buffer[comb.index];
        // A low-pass inside the feedback path, so highs lose more than lows on every round trip.
        comb.store = y * (1.0 - damping_) + comb.store * damping_;
        comb.buffer[comb.index] = x + comb.store * feedback_;
        if (++comb.index == comb.buffer.size()) comb.index = 0;
        out += y;
    }
    for (AllPass& pass : allPasses) {
        const double delayed = pass.buffer[pass.index];
        pass.buffer[pass.index] = out + delayed * 0.5;
        out = delayed - out;
        if (++pass.index == pass.buffer.size()) pass.index = 0;
    }
    return out;
}

void Reverb::Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    const double input = (inLeft + inRight) * kInputGain;
    outLeft = ProcessSide(combsLeft_, allPassLeft_, input);
    outRight = ProcessSide(combsRight_, allPassRight_, input);
}

Stereo Reverb::Wet(const Stereo& dry, bool loop) { return RunStereoEffect(*this, dry, loop); }

}  // namespace korvane::synth
