// bg-ingame-prepare: D minor, 96 beats a minute, 40 bars (100 s), tense and expectant.
//   A (8)  drone, string ostinato, taiko, a ticking clock of hats, soft backbeats
//   A' (8) the ostinato doubled an octave up, a horn call, brass stabs, a flat-two colour
//   B (8)  over to G minor and its D major: a brass tune, the taiko doubled
//   breakdown (8) back in D minor, the drums all but gone: drone, clock, high bells
//   build (8) the snare tightens from backbeats to eighths to a roll, toms and a riser
//         land on the first bar's crash.
#include <array>

#include "synth/drums.h"
#include "synth/instruments.h"
#include "synth/music_parts.h"
#include "synth/notes.h"
#include "synth/sounds.h"

namespace korvane::synth {
namespace prepare_theme {

// The order matters: the ostinato picks its notes by index into the triad. Each name must be one
// NoteHz can read, or the pitch becomes 0 Hz.
struct Chord {
    std::array<const char*, 3> triad;  // root, third, fifth around the third octave
};

constexpr Chord Dm{{"D3", "F3", "A3"}};
constexpr Chord Gm{{"G2", "Bb2", "D3"}};
constexpr Chord Bb{{"Bb2", "D3", "F3"}};
constexpr Chord Eb{{"Eb3", "G3", "Bb3"}};
constexpr Chord A{{"A2", "C#3", "E3"}};
constexpr Chord D{{"D3", "F#3", "A3"}};

// Despite the field name taiko, this also steers other parts: Sparse thins the strings to quarter
// notes and plays the drone a little louder.
enum class Drumming { Sparse, Ostinato, Doubled };
// None ends the drum writing before any snare, and Tightening also brings the tom fill and the
// riser in the section's last bar.
enum class Backbeat { None, Steady, Tightening };

// One row of the plan. The chords are indexed by the bar within the section, so bars must not
// exceed 8.
struct Section {
    std::array<const Chord*, 8> chords;
    int bars;
    const char* drone;  // root of the held drone; a fifth above it joins
    // The level moves in a straight line and reaches levelTo exactly on the section's last bar.
    double levelFrom, levelTo;
    bool octaveStrings;
    bool brassStabs;
    Drumming taiko;
    Backbeat snare;
};

// Sections start at bars 0, 8, 16, 24 and 32. Write() repeats some of these starts as plain
// numbers for its tunes and second crash, so a change of section length must be carried over
// there.
constexpr std::array<Section, 5> kPlan = {{
    {{&Dm, &Dm, &Bb, &A, &Dm, &Dm, &Bb, &A}, 8, "D2", 0.7, 0.8, false, false, Drumming::Ostinato, Backbeat::Steady},
    {{&Dm, &Gm, &Bb, &A, &Dm, &Gm, &Eb, &A}, 8, "D2", 0.8, 0.88, true, true, Drumming::Ostinato, Backbeat::Steady},
    {{&Gm, &Gm, &Eb, &D, &Gm, &Gm, &Eb, &D}, 8, "G1", 0.85, 0.95, true, true, Drumming::Doubled, Backbeat::Steady},
    {{&Dm, &Dm, &Bb, &Bb, &Gm, &Gm, &A, &A}, 8, "D2", 0.5, 0.6, false, false, Drumming::Sparse, Backbeat::None},
    {{&Dm, &Dm, &Bb, &A, &Dm, &Dm, &Bb, &A}, 8, "D2", 0.7, 1.0, true, false, Drumming::Ostinato, Backbeat::Tightening},
}};
// The sequencer is sized from the meter, so extra bars would wrap round and sound on top of the
// opening.
static_assert(PlannedBars(kPlan) == kPrepareMeter.bars);

// Eight bars written to the chords of the second section; the lengths in each bar fill its four
// beats.
const Bars kHornCall = {
    {{0, "D4", 2}, {2, "F4", 1}, {3, "A4", 1}},
    {{0, "Bb4", 3}, {3, "A4", 1}},
    {{0, "F4", 2}, {2, "D4", 2}},
    {{0, "E4", 3}, {3, "C#4", 1}},
    {{0, "D4", 1}, {1, "F4", 1}, {2, "A4", 2}},
    {{0, "D5", 2}, {2, "Bb4", 2}},
    {{0, "G4", 2}, {2, "Bb4", 1}, {3, "G4", 1}},
    {{0, "A4", 4}},
};

const Bars kBrassTune = {
    {{0, "G4", 1.5}, {1.5, "A4", 0.5}, {2, "Bb4", 2}},
    {{0, "D5", 1.5}, {1.5, "C5", 0.5}, {2, "Bb4", 1}, {3, "A4", 1}},
    {{0, "G4", 2}, {2, "Eb5", 2}},
    {{0, "D5", 3}, {3, "F#4", 1}},
    {{0, "G4", 1.5}, {1.5, "A4", 0.5}, {2, "Bb4", 1}, {3, "D5", 1}},
    {{0, "G5", 2}, {2, "F5", 1}, {3, "D5", 1}},
    {{0, "Eb5", 1.5}, {1.5, "D5", 0.5}, {2, "C5", 1}, {3, "Bb4", 1}},
    {{0, "A4", 2}, {2, "F#4", 2}},
};

// Only start and pitch shape these notes: the bells are rendered with a fixed 2.5 in place of the
// written length.
const Bars kHighBells = {
    {{0, "A5", 1}, {2, "D6", 2}},
    {{0, "C6", 1}, {2, "A5", 2}},
    {{0, "Bb5", 2}, {2, "F5", 2}},
    {{0, "D6", 4}},
    {{0, "G5", 2}, {2, "Bb5", 2}},
    {{0, "D6", 2}, {2, "C6", 2}},
    {{0, "C#6", 2}, {2, "E5", 2}},
    {{0, "A5", 4}},
};

// Writes the whole theme into one sequencer: first the parts that follow the plan bar by bar, then
// the tunes and crashes at fixed bars, and last the reverb mix. Sounds add up in the sequencer, so
// a writer serves for a single Write(). The running seed is shared by drones and drums, so adding
// or reordering a seeded sound changes the seeds of those after it.
class PrepareWriter {
public:
    // beat_ is read from seq_, so seq_ must stay declared before it. At 96 beats a minute it is
    // 0.625 s.
    PrepareWriter() : seq_(LoopOf(kPrepareMeter)), beat_(seq_.SecondsPerBeat()) {}

    Stereo Write() {
        ForEachBar(kPlan, [this](const Section& section, int k, int bar) {
            const double x = section.bars > 1 ? static_cast<double>(k) / (section.bars - 1) : 0.0;
            const double level = section.levelFrom + (section.levelTo - section.levelFrom) * x;
            const Chord& chord = *section.chords[static_cast<std::size_t>(k)];
            // A drone lasts four bars, so it is struck again on bars 0 and 4 of each section.
            if (k % 4 == 0) Drone(section.drone, bar, section.taiko == Drumming::Sparse ? 0.6 : 0.5);
            Ostinato(section, chord, bar, level);
            Drums(section, bar, k, level);
            // In an eight-bar section the stabs fall on bars 0, 2, 4, 6 and 7, the extra one
            // pushing into the next section.
            if (section.brassStabs && (k % 2 == 0 || k == section.bars - 1)) Stab(chord, bar, level);
        });
        // Starts at bar 8 with the second section. Notes sound for 0.95 of their written length,
        // leaving a small gap before the next.
        for (const Note& n : Line(kHornCall, 0.75, 8))
            seq_.Place(Brass(n.hz, n.beats * beat_ * 0.95, n.velocity, 0.6), n.beat, 0.5, -0.15, 0.5);
        for (const Note& n : Line(kBrassTune, 0.85, 16)) {
            seq_.Place(Brass(n.hz, n.beats * beat_ * 0.92, n.velocity, 0.9), n.beat, 0.55, 0.1, 0.45);
            // The same tune an octave lower, softer and panned to the other side, thickens the
            // lead.
            seq_.Place(Brass(0.5 * n.hz, n.beats * beat_ * 0.92, n.velocity * 0.7, 0.6), n.beat, 0.3, -0.2, 0.45);
        }
        for (const Note& n : Line(kHighBells, 0.7, 24)) seq_.Place(Bell(n.hz, n.velocity, 2.5), n.beat, 0.4, 0.3, 0.7);
        // Beat 0 is also where the loop comes round, so this crash answers the build at the end.
        seq_.Place(Crash(0.6, 2.2, 601), 0.0, 0.45, 0.3, 0.3);
        seq_.Place(Crash(0.55, 2.2, 603), 16.0 * kBeatsPerBar, 0.4, -0.3, 0.3);
        return seq_.Mix(0.75, 0.4, 0.8);
    }

private:
    double At(int bar) const { return bar * kBeatsPerBar; }

    // Holds 15.5 of the 16 beats until the next drone. Seven semitones up is the fifth: D2 at 73.4
    // Hz is joined by A2 at 110 Hz.
    void Drone(const char* root, int bar, double velocity) {
        const double hz = NoteHz(root);
        PlacePad(seq_, hz, At(bar), 15.5, velocity, 700.0, seed_++, 0.35, 0.3);
        PlacePad(seq_, Semitones(hz, 7), At(bar), 15.5, velocity * 0.8, 900.0, seed_++, 0.28, 0.3);
    }

    void Ostinato(const Section& section, const Chord& chord, int bar, double level) {
        // Indexes into the triad, one per eighth note: over D minor it plays D D F D A D F D.
        static constexpr std::array<int, 8> kFigure = {0, 0, 1, 0, 2, 0, 1, 0};
        const bool slow = section.taiko == Drumming::Sparse;
        for (int k = 0; k < 8; ++k) {
            // Dropping the odd eighths leaves root, third, fifth, third as quarter notes, each
            // held twice as long below.
            if (slow && k % 2 == 1) continue;
            const double hz = NoteHz(chord.triad[static_cast<std::size_t>(kFigure[static_cast<std::size_t>(k)])]);
            const double velocity = (k == 0 ? 0.95 : 0.65) * level;
            const double at = At(bar) + 0.5 * k;
            seq_.Place(Staccato(hz, (slow ? 0.8 : 0.4) * beat_, velocity), at, 1.3, -0.3, slow ? 0.5 : 0.25);
            if (section.octaveStrings) seq_.Place(Staccato(2.0 * hz, 0.4 * beat_, velocity * 0.8), at, 0.8, 0.35, 0.25);
        }
    }

    void Stab(const Chord& chord, int bar, double level) {
        for (const char* note : chord.triad)
            seq_.Place(Brass(NoteHz(note), 1.4 * beat_, 0.75 * level, 0.7), At(bar), 0.4, 0.0, 0.5);
    }

    // Hats play in every bar, while the taiko, snare and fill depend on the section. The last bar
    // of a tightening section is special: the taiko thins out there to make way for toms and
    // riser.
    void Drums(const Section& section, int bar, int inSection, double level) {
        const double at = At(bar);
        constexpr double step = 0.25;  // a sixteenth
        const bool last = inSection == section.bars - 1;
        // Taiko on the sixteenth grid; the bar before a crash leaves room for the fill.
        static constexpr std::array<std::pair<int, double>, 6> kTaiko = {{{0, 1.0}, {3, 0.6}, {6, 0.7}, {8, 0.95}, {11, 0.6}, {14, 0.75}}};
        // k counts sixteenths, so k = 11 falls on beat 2.75.
        for (const auto& [k, velocity] : kTaiko) {
            // Sparse keeps only the first hit of every other bar.
            if (section.taiko == Drumming::Sparse && (k != 0 || inSection % 2 == 1)) continue;
            // Drops the hits at 11 and 14, as the toms take over from beat 2; the hit at 8 still
            // lands together with the first tom.
            if (last && section.snare == Backbeat::Tightening && k > 8) continue;
            seq_.Place(Taiko(velocity * level, k % 8 == 0 ? 1.0 : 1.3, seed_++), at + k * step, 0.55,
                       k % 8 == 0 ? 0.0 : -0.2, 0.3);
            // A softer answer follows one sixteenth later on the other side, so hits at 3, 6, 11
            // and 14 are echoed at 4, 7, 12 and 15.
            if (section.taiko == Drumming::Doubled && k % 8 != 0)
                seq_.Place(Taiko(0.5 * velocity * level, 1.6, seed_++), at + (k + 1) * step, 0.4, 0.3, 0.3);
        }
        // Hats ticking like a clock.
        for (int k = 0; k < 8; ++k) seq_.Place(HiHat(k % 2 ? 0.4 : 0.28, false, seed_++), at + 0.5 * k, 0.45, 0.35, 0.1);

        if (section.snare == Backbeat::None) return;
        // Multiplying first matters in integer division. Over eight bars it gives stage 0 for bars
        // 0 to 2, stage 1 for bars 3 to 5 and stage 2 for bars 6 and 7.
        const int stage = section.snare == Backbeat::Steady ? 0 : inSection * 3 / section.bars;
        const auto snare = [&](double beat, double velocity) {
            seq_.Place(Snare(velocity, seed_++), at + beat, 0.5, 0.1, 0.2);
        };
        // Steady sections stay here throughout and add two light sixteenths at beats 3.5 and 3.75
        // in every fourth bar.
        if (stage == 0) {
            snare(1.0, 0.55 * level);
            snare(3.0, 0.55 * level);
            if (last || inSection % 4 == 3)
                for (int k : {14, 15}) snare(k * step, 0.3);
        } else if (stage == 1) {
            // Each bar swells afresh from 0.3 to 0.58, independent of the section's level.
            for (int k = 0; k < 8; ++k) snare(0.5 * k, 0.3 + 0.04 * k);
        } else {
            // The roll swells further, from 0.3 to 0.975 within the bar.
            for (int k = 0; k < 16; ++k) snare(k * step, 0.3 + 0.045 * k);
        }
        if (section.snare == Backbeat::Tightening && last) {
            // Four toms on beats 2, 2.5, 3 and 3.5 of this bar.
            PlaceTomFill(seq_, at + kBeatsPerBar, 2.0, 0.5, 0.8, seed_);
            // Starts one bar earlier and lasts eight beats, 5 s, so it ends exactly where the loop
            // returns to its first bar.
            seq_.Place(Riser(2.0 * kBeatsPerBar * beat_, seed_++), at - kBeatsPerBar, 0.35, 0.0, 0.3);
        }
    }

    Sequencer seq_;
    double beat_;
    std::uint32_t seed_ = 500;
};

}  // namespace prepare_theme

Stereo PrepareTheme() { return prepare_theme::PrepareWriter().Write(); }

}  // namespace korvane::synth
