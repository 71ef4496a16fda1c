#pragma once

#include <cstdint>

#include "synth/signal.h"

namespace korvane::synth {

// Drums from sines that fall in pitch and filtered noise. The seed varies the noise so
// repeated hits are never identical.

// A bass drum: a sine falling from a punchy click to its low tone.
Signal Kick(double velocity, double tone = 1.0, double seconds = 0.45);
Signal Snare(double velocity, std::uint32_t seed);
// A light snare for quiet grooves.
Signal Rim(double velocity, std::uint32_t seed);
Signal HiHat(double velocity, bool open, std::uint32_t seed);
Signal Shaker(double velocity, std::uint32_t seed);
Signal Clap(double velocity, std::uint32_t seed);
// A big low drum with a skin slap; pitch scales its tone.
Signal Taiko(double velocity, double pitch, std::uint32_t seed);
Signal Tom(double hz, double velocity, std::uint32_t seed);
Signal Crash(double velocity, double seconds, std::uint32_t seed);

}  // namespace korvane::synth
