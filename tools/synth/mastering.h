#pragma once

#include "synth/signal.h"

namespace korvane::synth {

// The last stage of every file: rumble below hearing removed, peaks rounded, level
// brought to peakDb (dBFS), the very start and the end faded so neither clicks.
Signal MasterEffect(Signal sound, double peakDb = -1.0);
// The same for a music loop; its filters run in the loop's steady state so the seam
// stays continuous, and nothing is faded.
Stereo MasterLoop(Stereo loop, double peakDb = -1.0);
// A gentle lift of everything above hz by about gainDb, for air and sparkle; run in the
// loop's steady state when loop is set.
void Brighten(Stereo& sound, double hz, double gainDb, bool loop);
// A mono fold of a stereo mix.
Signal ToMono(const Stereo& sound);

}  // namespace korvane::synth
