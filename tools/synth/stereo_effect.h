#pragma once

#include "synth/signal.h"

namespace korvane::synth {

// Runs a stereo effect (Process(inL, inR, outL, outR)) over a sound and returns the wet
// part. For a loop the sound is fed twice first, so the effect's tail from the end already
// rings over the start and the loop point is seamless.
template <class Effect>
Stereo RunStereoEffect(Effect& effect, const Stereo& dry, bool loop) {
    const std::size_t n = dry.Frames();
    Stereo wet(n);
    double l = 0.0, r = 0.0;
    if (loop)
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) effect.Process(dry.left[i], dry.right[i], l, r);
    for (std::size_t i = 0; i < n; ++i) {
        effect.Process(dry.left[i], dry.right[i], l, r);
        wet.left[i] = l;
        wet.right[i] = r;
    }
    return wet;
}

}  // namespace korvane::synth
