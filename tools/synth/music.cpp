// The three music loops. Each is a whole number of bars at one tempo; the sequencer
// wraps what rings past the end to the start, so the loops run without a seam.
#include <array>
#include <cmath>
#include <vector>

#include "synth/drums.h"
#include "synth/instruments.h"
#include "synth/mastering.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/sequencer.h"
#include "synth/signal_ops.h"
#include "synth/sounds.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

// A note placed on the loop's own timeline. The name is a borrowed pointer; the tables here use
// string literals, which outlive any note.
struct Note {
    double beat;  // from the start of the loop
    const char* name;
    double beats;
    double velocity;
};

// A line of notes written bar by bar: beat within the bar, name, length in beats.
struct BarNote {
    double beat;
    const char* name;
    double beats;
};

// Flattens the bar tables into one list, assuming four beats a bar: beat 2.5 in bar index 2
// becomes beat 10.5. Notes on the downbeat keep the full velocity and the others get 90% of it. An
// empty bar adds nothing but still takes up its four beats, and firstBar shifts the whole line.
std::vector<Note> Line(const std::vector<std::vector<BarNote>>& bars, double velocity, int firstBar = 0) {
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar)
        for (const BarNote& n : bars[bar])
            notes.push_back({(static_cast<double>(bar) + firstBar) * 4.0 + n.beat, n.name, n.beats,
                             n.beat == 0.0 ? velocity : velocity * 0.9});
    return notes;
}

// Moves a frequency by equal-tempered steps: 12 doubles it, 7 multiplies it by about 1.498, a
// fifth.
double Semitones(double hz, int steps) { return hz * std::pow(2.0, steps / 12.0); }

// The same sound panned to both sides with a different seed each, for width.
void PlacePad(Sequencer& seq, const char* note, double beat, double beats, double velocity, double brightness,
              std::uint32_t seed, double gain, double send) {
    // Voices take their hold in seconds while the sequencer places by beat, so lengths are
    // converted here and positions are not.
    const double hold = beats * seq.SecondsPerBeat();
    seq.Place(Pad(NoteHz(note), hold, velocity, brightness, seed), beat, gain, -0.6, send);
    // The second seed is derived from the first, so a caller passes one: 7 gives 52 on the right.
    // Identical seeds would put the same signal on both sides and collapse the width.
    seq.Place(Pad(NoteHz(note), hold, velocity, brightness, seed * 7u + 3u), beat, gain, 0.6, send);
}

// Noise rising in pitch and level over `seconds`, cut short at the very end.
Signal Riser(double seconds, std::uint32_t seed) {
    Signal out(FramesOf(seconds), 0.0);
    Noise noise(seed);
    StateVariableFilter filter(300.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Runs from 0 to just under 1. A zero-length buffer never enters the loop, so the division
        // is not reached.
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        // An exponential sweep, even to the ear: 300 Hz at the start, 1500 Hz halfway and close to
        // 7500 Hz at the end.
        if (i % 16 == 0) filter.Set(300.0 * std::pow(25.0, x), 1.5);
        // Squaring x holds the level back: halfway through it is at a quarter, so most of the
        // growth comes late.
        out[i] = filter.BandPass(noise.White()) * x * x;
    }
    FadeOut(out, 0.02);
    return out;
}

}  // namespace

// Builds the home loop bar by bar from chord tables, then lays the tune over it and brightens the
// mix. The fixed starting seeds make repeated renders use the same noise and pad variations.
Stereo HomeTheme() {
    // F major, 100 beats a minute, eight bars: I V vi IV I V IV V. A nylon pluck picks the
    // chords, a marimba sings the tune over a warm pad, soft bass and a light groove.
    Sequencer seq(100.0, 32.0, true);
    const double beat = seq.SecondsPerBeat();
    struct Chord {
        const char* bass;
        std::array<const char*, 3> pad;
        std::array<const char*, 8> arp;
    };
    const Chord F{"F2", {"F3", "A3", "C4"}, {"F3", "C4", "F4", "A4", "C5", "A4", "F4", "C4"}};
    const Chord C{"C2", {"E3", "G3", "C4"}, {"C3", "G3", "C4", "E4", "G4", "E4", "C4", "G3"}};
    const Chord Dm{"D2", {"D3", "F3", "A3"}, {"D3", "A3", "D4", "F4", "A4", "F4", "D4", "A3"}};
    const Chord Bb{"Bb1", {"D3", "F3", "Bb3"}, {"Bb2", "F3", "Bb3", "D4", "F4", "D4", "Bb3", "F3"}};
    // Holds pointers to the chords above, so a chord can recur without a copy; they must stay in
    // scope while the bars are built.
    const std::array<const Chord*, 8> chords = {&F, &C, &Dm, &Bb, &F, &C, &Bb, &C};

    std::uint32_t seed = 1;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = *chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        // Each chord tone is its own pad pair with its own seed. Holding for 3.9 of 4 beats lets
        // the release blend into the next bar's chord.
        for (const char* note : chord.pad) PlacePad(seq, note, at, 3.9, 0.32, 1100.0, seed++, 0.22, 0.5);
        for (int k = 0; k < 8; ++k) {
            // Accents follow the beat: the bar's first note is strongest, the other on-beat notes
            // are next and the off-beats are softest.
            const double velocity = k == 0 ? 0.8 : (k % 2 == 0 ? 0.62 : 0.5);
            seq.Place(Pluck(NoteHz(chord.arp[static_cast<std::size_t>(k)]), 0.48 * beat, velocity), at + 0.5 * k, 0.6,
                      -0.3, 0.3);
        }
        const double root = NoteHz(chord.bass);
        const double fifth = Semitones(root, 7);
        // Pairs of beat and pitch: root, a pushed root, the fifth, then the root and its octave
        // leading into the next bar.
        const std::array<std::pair<double, double>, 5> bass = {
            {{0.0, root}, {1.5, root}, {2.0, fifth}, {3.0, root}, {3.5, Semitones(root, 12)}}};
        // Matched by index with the bass notes. Each length stops just short of the following
        // note, such as 1.4 beats before the one at 1.5, so the line stays separated.
        const std::array<double, 5> lengths = {1.4, 0.45, 0.95, 0.45, 0.45};
        for (std::size_t k = 0; k < bass.size(); ++k)
            seq.Place(SoftBass(bass[k].second, lengths[k] * beat, k == 0 ? 0.85 : 0.7), at + bass[k].first, 0.5, 0.0, 0.05);

        // Light groove: soft kick on one and three, rim on two and four, shaker eighths.
        seq.Place(Kick(0.7, 1.05, 0.35), at, 0.45);
        seq.Place(Kick(0.6, 1.05, 0.35), at + 2.0, 0.4);
        // An extra kick in the fourth and eighth bars marks the end of each four-bar phrase.
        if (bar % 4 == 3) seq.Place(Kick(0.45, 1.05, 0.35), at + 2.5, 0.5);
        seq.Place(Rim(0.5, 200u + static_cast<std::uint32_t>(bar)), at + 1.0, 0.5, 0.15, 0.25);
        seq.Place(Rim(0.5, 300u + static_cast<std::uint32_t>(bar)), at + 3.0, 0.5, 0.15, 0.25);
        // Two added rim taps at beats 3.5 and 3.75 of the last bar lead back into the top of the
        // loop.
        if (bar == 7) {
            seq.Place(Rim(0.35, 401), at + 3.5, 0.45, 0.15, 0.25);
            seq.Place(Rim(0.4, 402), at + 3.75, 0.45, 0.15, 0.25);
        }
        for (int k = 0; k < 8; ++k)
            seq.Place(Shaker(k % 2 ? 0.55 : 0.35, 1000u + seed++), at + 0.5 * k, 0.8, 0.4, 0.15);
    }

    // One row per bar, and the eight rows must match the 32-beat loop. Gaps are rests: the second
    // row stops at beat 3.5.
    const auto melody = Line(
        {
            {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "A4", 0.5}, {2, "G4", 0.5}, {2.5, "F4", 0.5}, {3, "G4", 1}},
            {{0, "E4", 1}, {1, "G4", 1}, {2, "C5", 1.5}},
            {{0, "D5", 0.5}, {0.5, "C5", 0.5}, {1, "A4", 1}, {2, "F4", 0.5}, {2.5, "A4", 0.5}, {3, "D5", 1}},
            {{0, "D5", 1}, {1, "C5", 0.5}, {1.5, "Bb4", 0.5}, {2, "F4", 1}, {3, "G4", 1}},
            {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "A4", 0.5}, {2, "G4", 0.5}, {2.5, "F4", 0.5}, {3, "A4", 0.5}, {3.5, "C5", 0.5}},
            {{0, "E5", 1.5}, {1.5, "D5", 0.5}, {2, "C5", 1}, {3, "G4", 1}},
            {{0, "F5", 1}, {1, "D5", 0.5}, {1.5, "Bb4", 0.5}, {2, "D5", 1}, {3, "C5", 1}},
            {{0, "C5", 1}, {1, "Bb4", 0.5}, {1.5, "G4", 0.5}, {2, "E4", 1}, {3, "G4", 1}},
        },
        0.85);
    // The melody is already on loop beats, so its notes go in after the bar loop without a bar
    // offset. Mallet and bell share each start.
    for (const Note& n : melody) {
        seq.Place(Mallet(NoteHz(n.name), n.beats * beat, n.velocity), n.beat, 0.9, 0.1, 0.35);
        // Bells an octave up, louder in the second half.
        seq.Place(Bell(2.0 * NoteHz(n.name), n.velocity * 0.5, 0.8), n.beat, n.beat >= 16.0 ? 0.45 : 0.2, 0.25, 0.4);
    }
    Stereo mix = seq.Mix(0.6, 0.5, 0.9);
    // The loop flag is set because this mix repeats; filtering it as a one-off would start from
    // rest and disturb the seam.
    Brighten(mix, 3000.0, 5.0, true);
    return mix;
}

// Builds tension over four bars by adding layers and raising the level, so the end of the loop
// pushes back into its first beat.
Stereo PrepareTheme() {
    // D minor, 96 beats a minute, four bars: i i VI V. Taiko and strings over a drone,
    // the snare tightening bar by bar into a roll and a riser that land on the top.
    Sequencer seq(96.0, 16.0, true);
    const double beat = seq.SecondsPerBeat();
    const double step = 0.25;  // a sixteenth
    // One level per bar, applied to strings, taiko and the early snares, so the groove climbs from
    // 0.75 to full.
    const std::array<double, 4> build = {0.75, 0.82, 0.9, 1.0};

    // The drone holds for 15.5 beats, about 9.7 s, and its release rings past the 10 s end, so it
    // wraps under the start where the new attack is still rising.
    PlacePad(seq, "D2", 0.0, 15.5, 0.5, 700.0, 7, 0.35, 0.3);
    PlacePad(seq, "A2", 0.0, 15.5, 0.4, 900.0, 8, 0.28, 0.3);

    const std::array<std::array<const char*, 8>, 4> ostinato = {{
        {"D3", "D3", "F3", "D3", "A3", "D3", "F3", "D3"},
        {"D3", "D3", "F3", "D3", "A3", "D3", "F3", "D3"},
        {"Bb2", "Bb2", "D3", "Bb2", "F3", "Bb2", "D3", "Bb2"},
        {"A2", "A2", "C#3", "A2", "E3", "A2", "C#3", "A2"},
    }};
    std::uint32_t seed = 500;
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4.0;
        const double level = build[static_cast<std::size_t>(bar)];
        for (int k = 0; k < 8; ++k) {
            const double hz = NoteHz(ostinato[static_cast<std::size_t>(bar)][static_cast<std::size_t>(k)]);
            const double velocity = (k == 0 ? 0.95 : 0.65) * level;
            seq.Place(Staccato(hz, 0.4 * beat, velocity), at + 0.5 * k, 1.3, -0.3, 0.25);
            // From the third bar on, an octave doubling on the opposite side thickens the strings.
            if (bar >= 2) seq.Place(Staccato(2.0 * hz, 0.4 * beat, velocity * 0.8), at + 0.5 * k, 0.8, 0.35, 0.25);
        }
        // Taiko ostinato on the sixteenth grid.
        const std::array<std::pair<int, double>, 6> taiko = {{{0, 1.0}, {3, 0.6}, {6, 0.7}, {8, 0.95}, {11, 0.6}, {14, 0.75}}};
        for (const auto& [k, velocity] : taiko) {
            // In the last bar the taiko stops after step 8, which is beat 2, to clear space for
            // the toms that enter there.
            if (bar == 3 && k > 8) continue;
            // Steps 0 and 8 are the main hits, in the centre with the factor 1.0; the others use
            // 1.3 and sit slightly left. A step is a quarter beat, so step 11 lands at 2.75.
            seq.Place(Taiko(velocity * level, k % 8 == 0 ? 1.0 : 1.3, seed++), at + k * step, 0.55, k % 8 == 0 ? 0.0 : -0.2, 0.3);
        }
        // Hats ticking like a clock.
        for (int k = 0; k < 8; ++k) seq.Place(HiHat(k % 2 ? 0.4 : 0.28, false, seed++), at + 0.5 * k, 0.45, 0.35, 0.1);
        // The snare grows from backbeats to eighths to a roll.
        if (bar < 2) {
            seq.Place(Snare(0.55 * level, seed++), at + 1.0, 0.55, 0.1, 0.2);
            seq.Place(Snare(0.55 * level, seed++), at + 3.0, 0.55, 0.1, 0.2);
            // Two soft taps on the last sixteenths, beats 3.5 and 3.75, hint at the busier bar
            // that follows.
            if (bar == 1)
                for (int k : {14, 15}) seq.Place(Snare(0.3, seed++), at + k * step, 0.5, 0.1, 0.2);
        } else if (bar == 2) {
            // Eighths rising in velocity from 0.3 to 0.58.
            for (int k = 0; k < 8; ++k) seq.Place(Snare(0.3 + 0.04 * k, seed++), at + 0.5 * k, 0.5, 0.1, 0.2);
        } else {
            // Sixteenths that start again at 0.3 and climb to 0.975 on the last step.
            for (int k = 0; k < 16; ++k) seq.Place(Snare(0.3 + 0.045 * k, seed++), at + k * step, 0.5, 0.1, 0.2);
            const std::array<double, 4> toms = {165.0, 147.0, 123.0, 98.0};
            // Four falling toms on the eighths from beat 2, growing from velocity 0.7 to 1.0 while
            // they move from pan 0.4 to -0.35.
            for (int k = 0; k < 4; ++k)
                seq.Place(Tom(toms[static_cast<std::size_t>(k)], 0.7 + 0.1 * k, seed++), at + 2.0 + 0.5 * k, 0.7,
                          0.4 - 0.25 * k, 0.3);
        }
    }
    // Low brass stabs on the chord changes.
    for (const char* note : {"D3", "A3", "D4"}) seq.Place(Brass(NoteHz(note), 1.4 * beat, 0.75, 0.7), 0.0, 0.45, 0.0, 0.5);
    // Beats 8 and 12 open the third and fourth bars. The second bar repeats the first chord, so it
    // has no stab.
    for (const char* note : {"Bb2", "F3", "Bb3"}) seq.Place(Brass(NoteHz(note), 1.4 * beat, 0.8, 0.75), 8.0, 0.45, 0.0, 0.5);
    for (const char* note : {"A2", "E3", "A3", "C#4"}) seq.Place(Brass(NoteHz(note), 1.8 * beat, 0.85, 0.85), 12.0, 0.4, 0.0, 0.5);
    seq.Place(Crash(0.6, 2.2, 601), 0.0, 0.45, 0.3, 0.3);
    // Four beats from beat 12 end exactly at beat 16, which is the loop's start, so the riser runs
    // straight into the crash at beat 0.
    seq.Place(Riser(4.0 * beat, 602), 12.0, 0.35, 0.0, 0.3);
    return seq.Mix(0.75, 0.4, 0.8);
}

// Builds twelve bars in three groups of four; the last group adds hats, a lower brass line and a
// crash to lift it.
Stereo BattleTheme() {
    // A minor, 144 beats a minute, twelve bars: i VI III VII | i VI VII V | VI VII III V.
    // Four on the floor, driving bass eighths, string stabs, a pluck motor and a brass tune.
    Sequencer seq(144.0, 48.0, true);
    const double beat = seq.SecondsPerBeat();
    struct Chord {
        const char* bass;
        std::array<const char*, 3> triad;  // stabs and pad
        std::array<const char*, 4> arp;
    };
    const Chord Am{"A1", {"A3", "C4", "E4"}, {"A4", "C5", "E5", "C5"}};
    const Chord F{"F1", {"A3", "C4", "F4"}, {"F4", "A4", "C5", "A4"}};
    const Chord C{"C2", {"G3", "C4", "E4"}, {"C5", "E5", "G5", "E5"}};
    const Chord G{"G1", {"G3", "B3", "D4"}, {"G4", "B4", "D5", "B4"}};
    const Chord E{"E1", {"G#3", "B3", "E4"}, {"E4", "G#4", "B4", "G#4"}};
    const std::array<const Chord*, 12> chords = {&Am, &F, &C, &G, &Am, &F, &G, &E, &F, &G, &C, &E};

    std::uint32_t seed = 700;
    for (int bar = 0; bar < 12; ++bar) {
        const Chord& chord = *chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        // Marks the last four bars, from beat 32; the melody doubling and the second crash below
        // use that beat directly, so move them together.
        const bool lift = bar >= 8;
        for (int k = 0; k < 4; ++k) seq.Place(Kick(0.95, 1.0, 0.4), at + k, 0.7);
        for (int k : {1, 3}) {
            seq.Place(Snare(0.85, seed++), at + k, 0.6, 0.05, 0.25);
            seq.Place(Clap(0.6, seed++), at + k, 0.35, -0.05, 0.3);
        }
        for (int k = 0; k < 8; ++k) {
            // The hat opens on the last eighth of each second bar, as a breath before the next
            // pair.
            const bool open = k == 7 && bar % 2 == 1;
            seq.Place(HiHat(k % 2 ? 0.6 : 0.42, open, seed++), at + 0.5 * k, 0.45, 0.45, 0.05);
            // The extra hats fall a sixteenth after the main ones and on the other side, which
            // doubles the pulse.
            if (lift) seq.Place(HiHat(0.25, false, seed++), at + 0.5 * k + 0.25, 0.4, -0.45, 0.05);
        }
        const double root = NoteHz(chord.bass);
        for (int k = 0; k < 8; ++k) {
            const double hz = k == 7 ? 2.0 * root : root;
            // The note is passed an octave up because the voice adds a sine an octave below what
            // it is given. For A1 at 55 Hz the saw plays 110 Hz and the sub lands on 55 Hz; the
            // last eighth jumps an octave.
            seq.Place(SynthBass(2.0 * hz, 0.42 * beat, k % 2 ? 0.75 : 0.9), at + 0.5 * k, 0.55, 0.0, 0.0);
        }
        // Stabs at 0, 1.5 and 3 split the eight eighths into 3 + 3 + 2, pulling against the steady
        // kick.
        for (double stab : {0.0, 1.5, 3.0})
            for (const char* note : chord.triad)
                seq.Place(Staccato(NoteHz(note), 0.3 * beat, 0.7), at + stab, 0.3, -0.65, 0.3);
        // The four-note figure is played twice a bar, hence k % 4.
        for (int k = 0; k < 8; ++k)
            seq.Place(Pluck(NoteHz(chord.arp[static_cast<std::size_t>(k % 4)]), 0.45 * beat, k % 2 ? 0.4 : 0.5),
                      at + 0.5 * k, 0.42, 0.65, 0.35);
        for (const char* note : chord.triad) PlacePad(seq, note, at, 3.9, 0.3, 1400.0, seed++, 0.14, 0.4);
    }
    const auto melody = Line(
        {
            {{0, "A4", 1.5}, {1.5, "E5", 0.5}, {2, "D5", 0.5}, {2.5, "C5", 0.5}, {3, "B4", 0.5}, {3.5, "C5", 0.5}},
            {{0, "A4", 1.5}, {1.5, "F4", 0.5}, {2, "A4", 0.5}, {2.5, "C5", 0.5}, {3, "F5", 1}},
            {{0, "E5", 1.5}, {1.5, "D5", 0.5}, {2, "C5", 0.5}, {2.5, "D5", 0.5}, {3, "E5", 0.5}, {3.5, "G5", 0.5}},
            {{0, "D5", 2}, {2, "B4", 1}, {3, "G4", 1}},
            {{0, "A4", 1.5}, {1.5, "E5", 0.5}, {2, "D5", 0.5}, {2.5, "C5", 0.5}, {3, "B4", 0.5}, {3.5, "C5", 0.5}},
            {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "F5", 0.5}, {2, "A5", 1}, {3, "G5", 0.5}, {3.5, "F5", 0.5}},
            {{0, "G5", 1}, {1, "F5", 0.5}, {1.5, "E5", 0.5}, {2, "D5", 1}, {3, "B4", 1}},
            {{0, "E5", 2}, {2, "G#4", 1}, {3, "B4", 1}},
            {{0, "C5", 0.5}, {0.5, "F5", 0.5}, {1, "A5", 1}, {2, "G5", 0.5}, {2.5, "F5", 0.5}, {3, "E5", 0.5}, {3.5, "F5", 0.5}},
            {{0, "D5", 0.5}, {0.5, "G5", 0.5}, {1, "B5", 1}, {2, "A5", 0.5}, {2.5, "G5", 0.5}, {3, "F5", 0.5}, {3.5, "D5", 0.5}},
            {{0, "E5", 1}, {1, "G5", 1}, {2, "C6", 1.5}, {3.5, "B5", 0.5}},
            {{0, "B5", 1}, {1, "G#5", 0.5}, {1.5, "E5", 0.5}, {2, "B4", 1}, {3, "G#4", 0.5}, {3.5, "B4", 0.5}},
        },
        0.85);
    for (const Note& n : melody) {
        // Notes are held for 92% of their length, so repeated pitches are struck anew: one beat
        // sounds for 0.383 s of 0.417 s before its release.
        const double hold = n.beats * beat * 0.92;
        seq.Place(Brass(NoteHz(n.name), hold, n.velocity, 1.2), n.beat, 0.7, 0.05, 0.35);
        // For the last four bars the tune is doubled an octave lower, softer and darker so that it
        // supports the lead.
        if (n.beat >= 32.0) seq.Place(Brass(0.5 * NoteHz(n.name), hold, n.velocity * 0.8, 0.8), n.beat, 0.3, -0.1, 0.3);
    }
    seq.Place(Crash(0.8, 2.0, 801), 0.0, 0.4, -0.3, 0.3);
    seq.Place(Crash(0.8, 2.0, 802), 32.0, 0.4, 0.3, 0.3);
    const std::array<double, 4> fill = {196.0, 165.0, 147.0, 110.0};
    // Four sixteenths fill the loop's last beat, from 47 to 47.75, and run into the crash on beat
    // 0.
    for (int k = 0; k < 4; ++k)
        seq.Place(Tom(fill[static_cast<std::size_t>(k)], 0.85, seed++), 47.0 + 0.25 * k, 0.6, 0.4 - 0.25 * k, 0.25);
    return seq.Mix(0.55, 0.5, 0.75);
}

}  // namespace korvane::synth
