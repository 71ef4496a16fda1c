/*
 * Turns written musical material into sound for the music loops. Named notes become timed pitches
 * that the caller renders itself, while pads and tom fills are rendered here and mixed straight
 * into the caller's sequencer. Beats count from the start of the loop.
 */
#include "synth/music_parts.h"

#include <cmath>

#include "synth/drums.h"
#include "synth/instruments.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/signal_ops.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {

Sequencer LoopOf(const LoopMeter& meter) { return Sequencer(meter.bpm, meter.bars * kBeatsPerBar, true); }

// With firstBar 8, a note on beat 3 of bars[1] starts at (1 + 8) * 4 + 3 = 39 and gets 0.9 of the
// velocity.
std::vector<Note> Line(const Bars& bars, double velocity, int firstBar, int semitones) {
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar)
        for (const BarNote& n : bars[bar])
            notes.push_back({(static_cast<double>(bar) + firstBar) * kBeatsPerBar + n.beat,
                             Semitones(NoteHz(n.name), semitones), n.beats, n.beat == 0.0 ? velocity : velocity * 0.9});
    return notes;
}

double Semitones(double hz, int steps) { return hz * std::pow(2.0, steps / 12.0); }

// The derived seed always differs from the given one, since 6 * seed + 3 is odd and cannot wrap to
// zero.
void PlacePad(Sequencer& seq, double hz, double beat, double beats, double velocity, double brightness,
              std::uint32_t seed, double gain, double send) {
    const double hold = beats * seq.SecondsPerBeat();
    seq.Place(Pad(hz, hold, velocity, brightness, seed), beat, gain, -0.6, send);
    seq.Place(Pad(hz, hold, velocity, brightness, seed * 7u + 3u), beat, gain, 0.6, send);
}

Signal Riser(double seconds, std::uint32_t seed) {
    Signal out(FramesOf(seconds), 0.0);
    Noise noise(seed);
    StateVariableFilter filter(300.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        // The centre climbs exponentially from 300 Hz towards 7500 Hz, retuned only once every 16
        // samples.
        if (i % 16 == 0) filter.Set(300.0 * std::pow(25.0, x), 1.5);
        out[i] = filter.BandPass(noise.White()) * x * x;
    }
    FadeOut(out, 0.02);
    return out;
}

// Two beats at a step of 0.5 give four toms, from 200 Hz down to about 87 Hz, the last one a step
// before endBeat. The seed advances in the caller, so its later sounds continue from there.
void PlaceTomFill(Sequencer& seq, double endBeat, double beats, double step, double velocity, std::uint32_t& seed) {
    const int hits = static_cast<int>(std::lround(beats / step));
    for (int k = 0; k < hits; ++k) {
        const double x = hits > 1 ? static_cast<double>(k) / (hits - 1) : 0.0;
        const double hz = 200.0 * std::pow(0.5, 1.2 * x);  // about an octave and a fifth down
        seq.Place(Tom(hz, velocity * (0.8 + 0.2 * x), seed++), endBeat - beats + k * step, 0.65, 0.45 - 0.9 * x, 0.28);
    }
}

}  // namespace korvane::synth
