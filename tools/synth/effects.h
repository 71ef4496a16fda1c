#pragma once

#include "synth/signal.h"

namespace korvane::synth {

// Mono conveniences over the stereo reverb and echo: the dry sound with `wet` of the
// effect added; the sound is lengthened by `tailSeconds` first so the effect can ring.
Signal WithRoom(Signal dry, double size, double damping, double wet, double tailSeconds);
Signal WithEcho(Signal dry, double delaySeconds, double feedback, double wet, double tailSeconds);

}  // namespace korvane::synth
