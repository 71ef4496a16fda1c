// bg-home: F major, 100 beats a minute, 44 bars (105.6 s), relaxed and warm.
//   A (8)  the tune on marimba over pluck, pad, soft bass and a light groove
//   A' (8) the tune varied, the pluck broken up, bells brighter
//   B (8)  a higher, longer-breathed tune over IV V vi ii, the bass walking
//   breakdown (8) no drums: pad, slow pluck and a bell tune, a flat-seven colour
//   build (4) kick and rims return, a riser and a rim fill
//   A'' (8) the tune again, fuller: bells an octave up, a soft lead doubling it
// The last bar sits on C, which leads back into the first bar's F.
#include <array>

#include "synth/drums.h"
#include "synth/instruments.h"
#include "synth/mastering.h"
#include "synth/music_parts.h"
#include "synth/notes.h"
#include "synth/sounds.h"

namespace korvane::synth {
namespace home_theme {

// Note names are turned into frequencies when a bar is written. The third arp note must be the
// root's octave, because Harmony doubles it to get a fifth step.
struct Chord {
    const char* bass;
    std::array<const char*, 3> pad;
    std::array<const char*, 4> arp;  // root, fifth, octave, tenth; the pluck plays up and down them
};

constexpr Chord F{"F2", {"F3", "A3", "C4"}, {"F3", "C4", "F4", "A4"}};
// The pads stay between D3 and C4 by using inversions, so chords change with small moves: from F
// to C the top note holds and the other two step down.
constexpr Chord C{"C2", {"E3", "G3", "C4"}, {"C3", "G3", "C4", "E4"}};
constexpr Chord Dm{"D2", {"D3", "F3", "A3"}, {"D3", "A3", "D4", "F4"}};
constexpr Chord Bb{"Bb1", {"D3", "F3", "Bb3"}, {"Bb2", "F3", "Bb3", "D4"}};
constexpr Chord Gm{"G1", {"D3", "G3", "Bb3"}, {"G2", "D3", "G3", "Bb3"}};
constexpr Chord Am{"A1", {"E3", "A3", "C4"}, {"A2", "E3", "A3", "C4"}};
constexpr Chord Eb{"Eb2", {"Eb3", "G3", "Bb3"}, {"Eb3", "Bb3", "Eb4", "G4"}};

enum class Arp { Rolling, Broken, Slow };
// The groove selects both the drums and the bass pattern; None also lowers the pad.
enum class Groove { Light, Walking, None, Returning };

// A section of fewer than eight bars leaves its remaining chords null. Write dereferences the
// chord of each bar, so bars must not exceed the number of chords given.
struct Section {
    std::array<const Chord*, 8> chords;
    int bars;
    Arp arp;
    Groove groove;
    double padBrightness;
};

constexpr std::array<int, 8> kRolling = {0, 1, 2, 3, 4, 3, 2, 1};  // index 4: the arp's top an octave up
constexpr std::array<int, 8> kBroken = {0, 2, 1, 3, 2, 4, 3, 1};

// The sections start at bars 0, 8, 16, 24, 32 and 36. Tunes repeats these numbers, so a change of
// length or order here must be made there too.
constexpr std::array<Section, 6> kPlan = {{
    {{&F, &C, &Dm, &Bb, &F, &C, &Bb, &C}, 8, Arp::Rolling, Groove::Light, 1100.0},
    {{&F, &C, &Dm, &Bb, &F, &C, &Bb, &C}, 8, Arp::Broken, Groove::Light, 1200.0},
    {{&Bb, &C, &Am, &Dm, &Gm, &Am, &Bb, &C}, 8, Arp::Broken, Groove::Walking, 1400.0},
    {{&Dm, &Bb, &F, &C, &Dm, &Bb, &Eb, &C}, 8, Arp::Slow, Groove::None, 800.0},
    {{&Gm, &Am, &Bb, &C}, 4, Arp::Rolling, Groove::Returning, 1000.0},
    {{&F, &C, &Dm, &Bb, &F, &C, &Bb, &C}, 8, Arp::Rolling, Groove::Light, 1500.0},
}};

// One row per bar, with beats counted from the start of that bar: start, note, length. The row
// order follows the section's chords. Gaps are rests, as in the second bar, where the last note
// ends at 3.5.
const Bars kTune = {
    {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "A4", 0.5}, {2, "G4", 0.5}, {2.5, "F4", 0.5}, {3, "G4", 1}},
    {{0, "E4", 1}, {1, "G4", 1}, {2, "C5", 1.5}},
    {{0, "D5", 0.5}, {0.5, "C5", 0.5}, {1, "A4", 1}, {2, "F4", 0.5}, {2.5, "A4", 0.5}, {3, "D5", 1}},
    {{0, "D5", 1}, {1, "C5", 0.5}, {1.5, "Bb4", 0.5}, {2, "F4", 1}, {3, "G4", 1}},
    {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "A4", 0.5}, {2, "G4", 0.5}, {2.5, "F4", 0.5}, {3, "A4", 0.5}, {3.5, "C5", 0.5}},
    {{0, "E5", 1.5}, {1.5, "D5", 0.5}, {2, "C5", 1}, {3, "G4", 1}},
    {{0, "F5", 1}, {1, "D5", 0.5}, {1.5, "Bb4", 0.5}, {2, "D5", 1}, {3, "C5", 1}},
    {{0, "C5", 1}, {1, "Bb4", 0.5}, {1.5, "G4", 0.5}, {2, "E4", 1}, {3, "G4", 1}},
};

// It shares its chords with kTune, bar for bar. Eighths at 3.5 in the third to fifth bars lead
// over the bar line.
const Bars kTuneVaried = {
    {{0, "C5", 1.5}, {1.5, "A4", 0.5}, {2, "G4", 0.5}, {2.5, "A4", 0.5}, {3, "F4", 1}},
    {{0, "G4", 1}, {1, "E4", 0.5}, {1.5, "G4", 0.5}, {2, "C5", 1}, {3, "E5", 1}},
    {{0, "F5", 1}, {1, "E5", 0.5}, {1.5, "D5", 0.5}, {2, "A4", 1.5}, {3.5, "D5", 0.5}},
    {{0, "C5", 1}, {1, "Bb4", 0.5}, {1.5, "D5", 0.5}, {2, "F5", 1.5}, {3.5, "D5", 0.5}},
    {{0, "C5", 1}, {1, "A4", 1}, {2, "F5", 1}, {3, "E5", 0.5}, {3.5, "F5", 0.5}},
    {{0, "G5", 1.5}, {1.5, "E5", 0.5}, {2, "C5", 1}, {3, "E5", 1}},
    {{0, "D5", 1}, {1, "F5", 0.5}, {1.5, "D5", 0.5}, {2, "Bb4", 1}, {3, "D5", 1}},
    {{0, "C5", 1.5}, {1.5, "G4", 0.5}, {2, "E4", 0.5}, {2.5, "G4", 0.5}, {3, "C5", 1}},
};

// It climbs to Bb5 in the seventh bar, while kTune stops at F5 and kTuneVaried at G5.
const Bars kBridgeTune = {
    {{0, "D5", 2}, {2, "F5", 1}, {3, "D5", 1}},
    {{0, "E5", 2}, {2, "G5", 1}, {3, "E5", 1}},
    {{0, "C5", 1.5}, {1.5, "E5", 0.5}, {2, "A5", 2}},
    {{0, "F5", 1}, {1, "E5", 1}, {2, "D5", 2}},
    {{0, "Bb4", 1}, {1, "D5", 1}, {2, "G5", 1.5}, {3.5, "F5", 0.5}},
    {{0, "E5", 1}, {1, "C5", 1}, {2, "A4", 1.5}, {3.5, "C5", 0.5}},
    {{0, "D5", 1}, {1, "F5", 1}, {2, "Bb5", 1}, {3, "A5", 0.5}, {3.5, "G5", 0.5}},
    {{0, "E5", 2}, {2, "G5", 1}, {3, "C5", 1}},
};

// Written at the pitch that sounds; the bells in Mallets play an octave above their tune instead.
const Bars kBellTune = {
    {{0, "A5", 2}, {2, "F5", 2}},
    {{0, "D5", 3}},
    {{0, "C5", 1}, {1, "F5", 1}, {2, "A5", 2}},
    {{0, "G5", 3}, {3, "E5", 1}},
    {{0, "F5", 2}, {2, "D5", 2}},
    {{0, "F5", 1}, {1, "D5", 1}, {2, "Bb4", 2}},
    {{0, "G5", 2}, {2, "Bb5", 2}},
    {{0, "G5", 1}, {1, "E5", 1}, {2, "C5", 2}},
};

// The first three bars repeat one shape, root third fifth third root fifth octave, on G, A and Bb.
// The last comes down to G4, one step below the A4 that opens the returning tune.
const Bars kClimb = {
    {{0, "G4", 0.5}, {0.5, "Bb4", 0.5}, {1, "D5", 0.5}, {1.5, "Bb4", 0.5}, {2, "G4", 0.5}, {2.5, "D5", 0.5}, {3, "G5", 1}},
    {{0, "A4", 0.5}, {0.5, "C5", 0.5}, {1, "E5", 0.5}, {1.5, "C5", 0.5}, {2, "A4", 0.5}, {2.5, "E5", 0.5}, {3, "A5", 1}},
    {{0, "Bb4", 0.5}, {0.5, "D5", 0.5}, {1, "F5", 0.5}, {1.5, "D5", 0.5}, {2, "Bb4", 0.5}, {2.5, "F5", 0.5}, {3, "Bb5", 1}},
    {{0, "C5", 0.5}, {0.5, "E5", 0.5}, {1, "G5", 0.5}, {1.5, "E5", 0.5}, {2, "C5", 1}, {3, "G4", 1}},
};

// Positions handed to the sequencer are in beats from the start of the piece, while note lengths
// handed to most instruments are in seconds, hence the many products with beat_. At 100 beats a
// minute beat_ is 0.6, so a bass note of 1.4 beats lasts 0.84 s.
class HomeWriter {
public:
    HomeWriter() : seq_(LoopOf(kHomeMeter)), beat_(seq_.SecondsPerBeat()) {}

    Stereo Write() {
        // bar counts through the whole piece and sets the position; k counts within the section
        // and picks the chord.
        ForEachBar(kPlan, [this](const Section& section, int k, int bar) {
            Harmony(section, *section.chords[static_cast<std::size_t>(k)], bar);
            Drums(section.groove, bar, k, section.bars, k == section.bars - 1);
        });
        // The tunes carry their own bar numbers, so they are placed outside the bar loop. They
        // draw no seeds, so editing a melody leaves the noise of pads and drums as it was.
        Tunes();
        Stereo mix = seq_.Mix(0.6, 0.5, 0.9);
        // Brightening works on the finished mix, so it has to follow Mix.
        Brighten(mix, 3000.0, 5.0, true);
        return mix;
    }

private:
    double At(int bar) const { return bar * kBeatsPerBar; }

    void Harmony(const Section& section, const Chord& chord, int bar) {
        const double at = At(bar);
        const double padLevel = section.groove == Groove::None ? 0.26 : 0.32;
        for (const char* note : chord.pad)
            PlacePad(seq_, NoteHz(note), at, 3.9, padLevel, section.padBrightness, seed_++, 0.22, 0.5);

        const auto arpHz = [&chord](int index) {
            // Index 4 lies past the end of arp and is made by doubling the octave note. For F the
            // five steps are F3, C4, F4, A4 and F5.
            return index == 4 ? 2.0 * NoteHz(chord.arp[2]) : NoteHz(chord.arp[static_cast<std::size_t>(index)]);
        };
        // The slow form plays the first four steps of kRolling as quarter notes, so it just rises:
        // D3, A3, D4, F4 on Dm.
        if (section.arp == Arp::Slow) {
            for (int k = 0; k < 4; ++k)
                seq_.Place(Pluck(arpHz(kRolling[static_cast<std::size_t>(k)]), 0.95 * beat_, k == 0 ? 0.6 : 0.45), at + k,
                           0.4, -0.3, 0.5);
        } else {
            const auto& order = section.arp == Arp::Rolling ? kRolling : kBroken;
            for (int k = 0; k < 8; ++k) {
                // Three accents mark the metre: strongest on the bar, medium on the other beats,
                // lightest on the offbeats. Each note lasts 0.48 of a beat, just short of the next
                // one.
                const double velocity = k == 0 ? 0.8 : (k % 2 == 0 ? 0.62 : 0.5);
                seq_.Place(Pluck(arpHz(order[static_cast<std::size_t>(k)]), 0.48 * beat_, velocity), at + 0.5 * k, 0.6,
                           -0.3, 0.3);
            }
        }
        Bass(section.groove, NoteHz(chord.bass), at);
    }

    void Bass(Groove groove, double root, double at) {
        struct Step {
            double beat;
            int semitones;
            double beats;
        };
        // Steps are semitones above the chord's root, so 7 is the fifth and 12 the octave. On C
        // this plays C2, C2, G2, C2, C3.
        static constexpr std::array<Step, 5> kLight = {{{0.0, 0, 1.4}, {1.5, 0, 0.45}, {2.0, 7, 0.95}, {3.0, 0, 0.45}, {3.5, 12, 0.45}}};
        static constexpr std::array<Step, 5> kWalking = {{{0.0, 0, 0.9}, {1.0, 4, 0.9}, {2.0, 7, 0.9}, {3.0, 9, 0.45}, {3.5, 7, 0.45}}};
        static constexpr std::array<Step, 2> kLong = {{{0.0, 0, 2.9}, {3.0, 7, 0.9}}};
        // A generic lambda, because the patterns have different lengths. The note on beat 0 is
        // struck harder to mark the chord change.
        const auto play = [&](const auto& steps) {
            for (const Step& s : steps)
                seq_.Place(SoftBass(Semitones(root, s.semitones), s.beats * beat_, s.beat == 0.0 ? 0.85 : 0.7),
                           at + s.beat, groove == Groove::None ? 0.35 : 0.5, 0.0, 0.05);
        };
        if (groove == Groove::Walking) play(kWalking);
        else if (groove == Groove::None) play(kLong);
        else play(kLight);
    }

    void Drums(Groove groove, int bar, int inSection, int sectionBars, bool last) {
        const double at = At(bar);
        const auto rim = [&](double beat, double velocity) {
            seq_.Place(Rim(velocity, seed_++), at + beat, 0.5, 0.15, 0.25);
        };
        // The shaker's velocity climbs from 0.2 to 0.41 within a bar and starts again in the next.
        // Returning here keeps the regular groove out of the breakdown.
        if (groove == Groove::None) {
            // Only a shaker creeping in over the last two bars.
            if (inSection >= sectionBars - 2)
                for (int k = 0; k < 8; ++k) seq_.Place(Shaker(0.2 + 0.03 * k, seed_++), at + 0.5 * k, 0.7, 0.4, 0.2);
            return;
        }
        if (groove == Groove::Returning) {
            // Kicks on every beat, louder bar by bar; rims from backbeats to eighths.
            const double level = 0.4 + 0.15 * inSection;
            // The level goes 0.4, 0.55, 0.7, 0.85 over the four bars of the build.
            for (int k = 0; k < 4; ++k) seq_.Place(Kick(level, 1.05, 0.35), at + k, 0.45);
            if (!last) {
                rim(1.0, level);
                rim(3.0, level);
            } else {
                for (int k = 0; k < 8; ++k) rim(0.5 * k, 0.3 + 0.05 * k);
                // The riser is one bar long, 2.4 s here, so it ends where the next section begins.
                seq_.Place(Riser(kBeatsPerBar * beat_, seed_++), at, 0.3, 0.0, 0.3);
            }
            return;
        }
        seq_.Place(Kick(0.7, 1.05, 0.35), at, 0.45);
        seq_.Place(Kick(0.6, 1.05, 0.35), at + 2.0, 0.4);
        // The extra kick marks each fourth bar, or every bar when the bass walks. The test uses
        // the bar of the whole piece, which lines up with the sections because their lengths are
        // multiples of four.
        if (bar % 4 == 3 || groove == Groove::Walking) seq_.Place(Kick(0.45, 1.05, 0.35), at + 2.5, 0.5);
        rim(1.0, 0.5);
        rim(3.0, 0.5);
        // Two more rims after the backbeat on 3 lead into the next section, or back to the start
        // at the end of the piece.
        if (last) {
            rim(3.5, 0.35);
            rim(3.75, 0.4);
        }
        // The offbeats are the louder ones, which sets the shaker against the kick.
        for (int k = 0; k < 8; ++k) seq_.Place(Shaker(k % 2 ? 0.55 : 0.35, seed_++), at + 0.5 * k, 0.8, 0.4, 0.15);
    }

    void Mallets(const std::vector<Note>& tune, double bellGain) {
        // A short bell doubles each note an octave up at half the velocity. Its length is fixed at
        // 0.8, while the mallet follows the note.
        for (const Note& n : tune) {
            seq_.Place(Mallet(n.hz, n.beats * beat_, n.velocity), n.beat, 0.9, 0.1, 0.35);
            seq_.Place(Bell(2.0 * n.hz, n.velocity * 0.5, 0.8), n.beat, bellGain, 0.25, 0.4);
        }
    }

    // The last argument of Line is the bar where the tune starts and must match kPlan. Placing a
    // tune elsewhere would still compile but set it over the wrong chords.
    void Tunes() {
        Mallets(Line(kTune, 0.85, 0), 0.2);
        Mallets(Line(kTuneVaried, 0.85, 8), 0.4);
        for (const Note& n : Line(kBridgeTune, 0.8, 16))
            seq_.Place(SoftLead(n.hz, n.beats * beat_ * 0.95, n.velocity), n.beat, 0.55, -0.1, 0.45);
        for (const Note& n : Line(kBellTune, 0.8, 24)) seq_.Place(Bell(n.hz, n.velocity, 2.2), n.beat, 0.4, 0.2, 0.6);
        Mallets(Line(kClimb, 0.75, 32), 0.15);
        // Kept in a variable because two instruments play it. The lead is softer, shorter and
        // panned away from the mallets.
        const auto finalTune = Line(kTune, 0.85, 36);
        Mallets(finalTune, 0.45);
        for (const Note& n : finalTune)
            seq_.Place(SoftLead(n.hz, n.beats * beat_ * 0.9, n.velocity * 0.7), n.beat, 0.3, -0.25, 0.4);
    }

    // seq_ must stay declared before beat_, which the constructor reads from it.
    Sequencer seq_;
    double beat_;
    // One counter serves pads, rims, shakers and the riser, so no two of them get the same value.
    // Adding or moving a seeded call changes the noise of what comes after it.
    std::uint32_t seed_ = 1;
};

// 8 + 8 + 8 + 8 + 4 + 8 gives the 44 bars of the meter. A plan of another length stops the build,
// but the start bars in Tunes are not checked.
static_assert(PlannedBars(kPlan) == kHomeMeter.bars);

}  // namespace home_theme

// A new writer per call starts again with an empty sequencer and seed 1.
Stereo HomeTheme() { return home_theme::HomeWriter().Write(); }

}  // namespace korvane::synth
