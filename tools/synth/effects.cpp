/*
 * Adds reverb or echo to a mono sound: both functions pad their own copy with silence, render the
 * effect from it, then mix the result back in.
 */
#include "synth/effects.h"

#include "synth/echo.h"
#include "synth/reverb.h"
#include "synth/signal_ops.h"

namespace korvane::synth {

Signal WithRoom(Signal dry, double size, double damping, double wet, double tailSeconds) {
    dry.resize(dry.size() + FramesOf(tailSeconds), 0.0);
    Stereo in;
    // The reverb gets copies taken before mixing, so added room sound is not fed back into it.
    in.left = dry;
    in.right = dry;
    Reverb reverb(size, damping);
    const Stereo room = reverb.Wet(in, false);
    for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += wet * 0.5 * (room.left[i] + room.right[i]);
    return dry;
}

Signal WithEcho(Signal dry, double delaySeconds, double feedback, double wet, double tailSeconds) {
    dry.resize(dry.size() + FramesOf(tailSeconds), 0.0);
    // A new Echo per call starts with silent delay lines.
    Echo echo(delaySeconds, feedback, 4000.0, false);
    const Signal repeats = echo.Wet(dry);
    MixInto(dry, repeats, 0, wet);
    return dry;
}

}  // namespace korvane::synth
