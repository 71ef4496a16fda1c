#pragma once

#include "synth/signal.h"

namespace korvane::synth {

// Lays rendered notes on a beat grid into a stereo mix with a reverb send. A loop is
// exactly its beats long and what rings past its end comes round to its start; a phrase
// gets `tailSeconds` after its last beat to ring out.
class Sequencer {
public:
    Sequencer(double bpm, double beats, bool loop, double tailSeconds = 0.0);

    double SecondsPerBeat() const { return 60.0 / bpm_; }
    double SecondsAt(double beat) const { return beat * SecondsPerBeat(); }
    std::size_t FrameAt(double beat) const { return FramesOf(SecondsAt(beat)); }
    double Beats() const { return beats_; }
    bool Loops() const { return loop_; }

    // A mono sound at beat: gain, pan -1 (left) .. 1 (right), reverb send 0..1.
    void Place(const Signal& sound, double beat, double gain, double pan = 0.0, double send = 0.0);
    // A stereo sound at beat (already spread), with a reverb send.
    void Place(const Stereo& sound, double beat, double gain, double send = 0.0);

    // The dry mix plus the reverb of the sends.
    Stereo Mix(double roomSize, double damping, double wetGain) const;
    const Stereo& Dry() const { return dry_; }

private:
    double bpm_;
    double beats_;
    bool loop_;
    Stereo dry_;
    Stereo send_;
};

}  // namespace korvane::synth
