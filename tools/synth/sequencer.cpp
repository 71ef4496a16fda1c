/*
 * Collects sounds in two buffers of equal length, one dry and one feeding the reverb, and joins
 * them only in Mix(). Placing adds to what is there, so the order of placements does not matter
 * musically.
 */
#include "synth/sequencer.h"

#include <algorithm>

#include "synth/reverb.h"
#include "synth/signal_ops.h"

namespace korvane::synth {

Sequencer::Sequencer(double bpm, double beats, bool loop, double tailSeconds)
    : bpm_(bpm), beats_(beats), loop_(loop) {
    // A loop ignores the tail: 160 beats at 96 a minute give exactly 100 s.
    const std::size_t frames = FramesOf(beats * 60.0 / bpm + (loop ? 0.0 : tailSeconds));
    dry_ = Stereo(frames);
    send_ = Stereo(frames);
}

void Sequencer::Place(const Signal& sound, double beat, double gain, double pan, double send) {
    // The lower bound of 1 avoids a modulo by zero when the sequencer is empty.
    const std::size_t at = FrameAt(beat) % std::max<std::size_t>(dry_.Frames(), 1);
    MixInto(dry_, sound, at, gain, pan, loop_);
    if (send > 0.0) MixInto(send_, sound, at, gain * send, pan, loop_);
}

void Sequencer::Place(const Stereo& sound, double beat, double gain, double send) {
    const std::size_t at = FrameAt(beat) % std::max<std::size_t>(dry_.Frames(), 1);
    MixInto(dry_, sound, at, gain, loop_);
    if (send > 0.0) MixInto(send_, sound, at, gain * send, loop_);
}

// Works on a copy with a fresh reverb, leaving both buffers ready for more sounds or another mix.
Stereo Sequencer::Mix(double roomSize, double damping, double wetGain) const {
    Reverb reverb(roomSize, damping);
    Stereo out = dry_;
    MixInto(out, reverb.Wet(send_, loop_), 0, wetGain);
    return out;
}

}  // namespace korvane::synth
