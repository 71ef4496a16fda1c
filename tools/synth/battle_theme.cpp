// bg-ingame: A minor, 144 beats a minute, 56 bars (93.3 s), driving.
//   A (8)  four on the floor, bass eighths, string stabs, a pluck motor, the brass tune
//   A' (8) the tune varied and doubled an octave down, sixteenth hats
//   B (8)  the lift: a higher tune over VI VII, open hats, a crash on the way in
//   breakdown (8) no kick: held bass, pad and pluck, a bell tune
//   build (8) the kick returns, stabs on every eighth, the snare rolls, a riser
//   C (8)  a whole step up in B minor, the tune at its loudest
//   A'' (8) home in A minor, the varied tune an octave up too; a tom fill into the top.
#include <array>
#include <cmath>

#include "synth/drums.h"
#include "synth/instruments.h"
#include "synth/music_parts.h"
#include "synth/notes.h"
#include "synth/sounds.h"

namespace korvane::synth {
namespace battle_theme {

// Notes are written in A minor and shifted when played. Band doubles the frequency of the bass, so
// it sounds an octave above what is written here.
struct Chord {
    const char* bass;
    std::array<const char*, 3> triad;  // stabs and pad
    std::array<const char*, 4> arp;
};

// An arp climbs the chord and returns to its middle note. These four eighths fill half a bar, so
// Band plays them twice.
constexpr Chord Am{"A1", {"A3", "C4", "E4"}, {"A4", "C5", "E5", "C5"}};
constexpr Chord F{"F1", {"A3", "C4", "F4"}, {"F4", "A4", "C5", "A4"}};
constexpr Chord C{"C2", {"G3", "C4", "E4"}, {"C5", "E5", "G5", "E5"}};
constexpr Chord G{"G1", {"G3", "B3", "D4"}, {"G4", "B4", "D5", "B4"}};
constexpr Chord E{"E1", {"G#3", "B3", "E4"}, {"E4", "G#4", "B4", "G#4"}};
constexpr Chord D{"D2", {"F#3", "A3", "D4"}, {"D5", "F#5", "A5", "F#5"}};

// Picks the layers of a section: Full has kick, snare, claps and syncopated stabs, Break holds one
// bass note a bar and drops the stabs, and Build rolls the snare under stabs on every eighth.
enum class Drive { Full, Break, Build };

struct Section {
    // One chord a bar, looked up by the bar's place in the section, so bars must not exceed 8.
    std::array<const Chord*, 8> chords;
    int bars;
    // Moves bass, stabs, plucks and pad. The tunes get their shift separately in Tunes.
    int semitones;  // the key, from A minor
    Drive drive;
    bool busyHats;
};

// Section i starts at bar 8 * i. Tunes and the crashes in Write count on that, so a change of
// order or length here has to be carried over there. The assertion below guards only the total of
// 56 bars.
constexpr std::array<Section, 7> kPlan = {{
    {{&Am, &F, &C, &G, &Am, &F, &G, &E}, 8, 0, Drive::Full, false},
    {{&Am, &F, &C, &G, &Am, &F, &G, &E}, 8, 0, Drive::Full, true},
    {{&F, &G, &C, &E, &F, &G, &Am, &E}, 8, 0, Drive::Full, true},
    {{&Am, &F, &C, &G, &Am, &F, &C, &G}, 8, 0, Drive::Break, false},
    {{&Am, &F, &G, &E, &Am, &F, &G, &E}, 8, 0, Drive::Build, false},
    {{&Am, &F, &C, &G, &Am, &F, &G, &D}, 8, 2, Drive::Full, true},  // Bm G D A Bm G A E
    {{&Am, &F, &C, &G, &Am, &F, &G, &E}, 8, 0, Drive::Full, true},
}};
static_assert(PlannedBars(kPlan) == kBattleMeter.bars);

// One row a bar, each note given as its beat within the bar, its pitch and its length in beats.
// The lengths in a row add up to 4.
const Bars kTune = {
    {{0, "A4", 1.5}, {1.5, "E5", 0.5}, {2, "D5", 0.5}, {2.5, "C5", 0.5}, {3, "B4", 0.5}, {3.5, "C5", 0.5}},
    {{0, "A4", 1.5}, {1.5, "F4", 0.5}, {2, "A4", 0.5}, {2.5, "C5", 0.5}, {3, "F5", 1}},
    {{0, "E5", 1.5}, {1.5, "D5", 0.5}, {2, "C5", 0.5}, {2.5, "D5", 0.5}, {3, "E5", 0.5}, {3.5, "G5", 0.5}},
    {{0, "D5", 2}, {2, "B4", 1}, {3, "G4", 1}},
    {{0, "A4", 1.5}, {1.5, "E5", 0.5}, {2, "D5", 0.5}, {2.5, "C5", 0.5}, {3, "B4", 0.5}, {3.5, "C5", 0.5}},
    {{0, "A4", 1}, {1, "C5", 0.5}, {1.5, "F5", 0.5}, {2, "A5", 1}, {3, "G5", 0.5}, {3.5, "F5", 0.5}},
    {{0, "G5", 1}, {1, "F5", 0.5}, {1.5, "E5", 0.5}, {2, "D5", 1}, {3, "B4", 1}},
    {{0, "E5", 2}, {2, "G#4", 1}, {3, "B4", 1}},
};

const Bars kTuneVaried = {
    {{0, "E5", 1}, {1, "C5", 0.5}, {1.5, "A4", 0.5}, {2, "E5", 0.5}, {2.5, "D5", 0.5}, {3, "C5", 0.5}, {3.5, "B4", 0.5}},
    {{0, "C5", 1.5}, {1.5, "A4", 0.5}, {2, "C5", 0.5}, {2.5, "F5", 0.5}, {3, "A5", 1}},
    {{0, "G5", 1.5}, {1.5, "E5", 0.5}, {2, "C5", 0.5}, {2.5, "E5", 0.5}, {3, "G5", 0.5}, {3.5, "E5", 0.5}},
    {{0, "D5", 1}, {1, "B4", 0.5}, {1.5, "D5", 0.5}, {2, "G5", 2}},
    {{0, "A5", 1}, {1, "G5", 0.5}, {1.5, "E5", 0.5}, {2, "C5", 0.5}, {2.5, "D5", 0.5}, {3, "E5", 1}},
    {{0, "F5", 1}, {1, "A5", 0.5}, {1.5, "F5", 0.5}, {2, "C5", 1}, {3, "A4", 1}},
    {{0, "B4", 1}, {1, "D5", 0.5}, {1.5, "G5", 0.5}, {2, "F5", 1}, {3, "D5", 1}},
    {{0, "E5", 1.5}, {1.5, "D5", 0.5}, {2, "B4", 1}, {3, "G#4", 1}},
};

// Written over the chords of the third section, F G C E F G Am E, and does not fit the other
// sections' order.
const Bars kLiftTune = {
    {{0, "C5", 0.5}, {0.5, "F5", 0.5}, {1, "A5", 1}, {2, "G5", 0.5}, {2.5, "F5", 0.5}, {3, "E5", 0.5}, {3.5, "F5", 0.5}},
    {{0, "D5", 0.5}, {0.5, "G5", 0.5}, {1, "B5", 1}, {2, "A5", 0.5}, {2.5, "G5", 0.5}, {3, "F5", 0.5}, {3.5, "D5", 0.5}},
    {{0, "E5", 1}, {1, "G5", 1}, {2, "C6", 1.5}, {3.5, "B5", 0.5}},
    {{0, "B5", 1}, {1, "G#5", 0.5}, {1.5, "E5", 0.5}, {2, "B4", 1}, {3, "G#4", 0.5}, {3.5, "B4", 0.5}},
    {{0, "A5", 1.5}, {1.5, "G5", 0.5}, {2, "F5", 0.5}, {2.5, "E5", 0.5}, {3, "F5", 0.5}, {3.5, "A5", 0.5}},
    {{0, "B5", 1.5}, {1.5, "A5", 0.5}, {2, "G5", 0.5}, {2.5, "F5", 0.5}, {3, "D5", 1}},
    {{0, "C6", 2}, {2, "B5", 0.5}, {2.5, "A5", 0.5}, {3, "E5", 1}},
    {{0, "G#5", 2}, {2, "B5", 1}, {3, "E5", 1}},
};

const Bars kBellTune = {
    {{0, "E5", 2}, {2, "A5", 2}},
    {{0, "C6", 2}, {2, "A5", 2}},
    {{0, "G5", 3}, {3, "E5", 1}},
    {{0, "D5", 2}, {2, "B4", 2}},
    {{0, "E5", 2}, {2, "A5", 1}, {3, "B5", 1}},
    {{0, "C6", 2}, {2, "F5", 2}},
    {{0, "E5", 2}, {2, "G5", 2}},
    {{0, "B5", 4}},
};

// Places every hit and note on one sequencer by beat and mixes at the end. Positions are in beats
// but note lengths are in seconds, hence the many factors of beat_. Write adds to seq_ without
// clearing it, so a writer serves for one call.
class BattleWriter {
public:
    // beat_ is read from seq_, so seq_ must stay declared before it: members are initialised in
    // order of declaration.
    BattleWriter() : seq_(LoopOf(kBattleMeter)), beat_(seq_.SecondsPerBeat()) {}

    Stereo Write() {
        // k counts bars within the section and picks the chord, while bar counts from the start of
        // the piece and sets the time.
        ForEachBar(kPlan, [this](const Section& section, int k, int bar) {
            Drums(section, bar, k);
            Band(section, *section.chords[static_cast<std::size_t>(k)], bar, k);
        });
        Tunes();
        seq_.Place(Crash(0.8, 2.0, 801), 0.0, 0.4, -0.3, 0.3);
        // Crashes on the way into B, C and the last section, at beats 64, 160 and 192.
        for (int section : {2, 5, 6}) seq_.Place(Crash(0.8, 2.0, seed_++), section * 8 * kBeatsPerBar, 0.4, 0.3, 0.3);
        PlaceTomFill(seq_, kBattleMeter.bars * kBeatsPerBar, 1.0, 0.25, 0.85, seed_);
        return seq_.Mix(0.55, 0.5, 0.75);
    }

private:
    double At(int bar) const { return bar * kBeatsPerBar; }

    void Drums(const Section& section, int bar, int inSection) {
        const double at = At(bar);
        const bool last = inSection == section.bars - 1;
        // In the breakdown the kick stays out until its last two bars, where it leads into the
        // build.
        if (section.drive != Drive::Break || inSection >= section.bars - 2) {
            // Grows over the build from 0.7 to 0.945, just short of the 0.95 of a full section.
            const double kick = section.drive == Drive::Build ? 0.7 + 0.035 * inSection : 0.95;
            for (int k = 0; k < 4; ++k) seq_.Place(Kick(kick, 1.0, 0.4), at + k, 0.7);
        }
        if (section.drive == Drive::Full) {
            for (int k : {1, 3}) {
                seq_.Place(Snare(0.85, seed_++), at + k, 0.6, 0.05, 0.25);
                seq_.Place(Clap(0.6, seed_++), at + k, 0.35, -0.05, 0.3);
            }
        } else if (section.drive == Drive::Build) {
            // Quarters, then eighths, then sixteenths, growing.
            const int perBeat = inSection < 4 ? 1 : (inSection < 6 ? 2 : 4);
            // k / perBeat is the beat within the bar, so the roll grows inside each bar as well as
            // from bar to bar: from 0.35 on the first hit of the build to about 0.915 on the last.
            for (int k = 0; k < 4 * perBeat; ++k)
                seq_.Place(Snare(0.35 + 0.07 * inSection + 0.02 * k / perBeat, seed_++), at + static_cast<double>(k) / perBeat,
                           0.55, 0.05, 0.25);
            // The riser lasts two bars but is placed in the last one, so it starts a bar early and
            // peaks as the next section enters.
            if (last) seq_.Place(Riser(2.0 * kBeatsPerBar * beat_, seed_++), at - kBeatsPerBar, 0.35, 0.0, 0.3);
        }
        const double hats = section.drive == Drive::Break ? 0.6 : 1.0;
        for (int k = 0; k < 8; ++k) {
            // Opens the last eighth of every second bar, in full sections only.
            const bool open = k == 7 && bar % 2 == 1 && section.drive == Drive::Full;
            seq_.Place(HiHat((k % 2 ? 0.6 : 0.42) * hats, open, seed_++), at + 0.5 * k, 0.45, 0.45, 0.05);
            if (section.busyHats) seq_.Place(HiHat(0.25, false, seed_++), at + 0.5 * k + 0.25, 0.4, -0.45, 0.05);
        }
    }

    void Band(const Section& section, const Chord& chord, int bar, int inSection) {
        const double at = At(bar);
        const int shift = section.semitones;
        const double root = Semitones(NoteHz(chord.bass), shift);
        if (section.drive == Drive::Break) {
            seq_.Place(SynthBass(2.0 * root, 3.8 * beat_, 0.7), at, 0.5, 0.0, 0.1);
        } else {
            for (int k = 0; k < 8; ++k) {
                // The last eighth jumps up an octave to lead into the next bar.
                const double hz = k == 7 ? 2.0 * root : root;
                seq_.Place(SynthBass(2.0 * hz, 0.42 * beat_, k % 2 ? 0.75 : 0.9), at + 0.5 * k, 0.55, 0.0, 0.0);
            }
            // Stabs on the syncopation; the build drives them on every eighth, rising.
            const bool driving = section.drive == Drive::Build;
            // Three stabs fall on beats 0, 1.5 and 3; in the build, eight fall on the eighths and
            // get louder bar by bar.
            for (int k = 0; k < (driving ? 8 : 3); ++k) {
                const double beat = driving ? 0.5 * k : 1.5 * k;
                const double velocity = driving ? 0.45 + 0.04 * inSection : 0.7;
                for (const char* note : chord.triad)
                    seq_.Place(Staccato(Semitones(NoteHz(note), shift), 0.3 * beat_, velocity), at + beat, 0.3, -0.65, 0.3);
            }
        }
        for (int k = 0; k < 8; ++k)
            seq_.Place(Pluck(Semitones(NoteHz(chord.arp[static_cast<std::size_t>(k % 4)]), shift), 0.45 * beat_,
                             k % 2 ? 0.4 : 0.5),
                       at + 0.5 * k, 0.42, 0.65, 0.35);
        const double padLevel = section.drive == Drive::Break ? 0.4 : 0.3;
        for (const char* note : chord.triad)
            PlacePad(seq_, Semitones(NoteHz(note), shift), at, 3.9, padLevel, 1400.0, seed_++, 0.14, 0.4);
    }

    // The brass tune, with a second brass `octaves` away (0: none).
    void Horns(const std::vector<Note>& tune, double gain, double octaves) {
        for (const Note& n : tune) {
            // Sounding 92 % of the written length leaves a gap, so repeated notes stay apart.
            const double hold = n.beats * beat_ * 0.92;
            seq_.Place(Brass(n.hz, hold, n.velocity, 1.2), n.beat, gain, 0.05, 0.35);
            if (octaves != 0.0)
                seq_.Place(Brass(n.hz * std::pow(2.0, octaves), hold, n.velocity * 0.8, 0.8), n.beat,
                           0.3, -0.1, 0.3);
        }
    }

    // The start bars must match kPlan: 0, 8, 16, 24, 40 and 48. Bars 32 to 39, the build, have no
    // tune.
    void Tunes() {
        Horns(Line(kTune, 0.85, 0), 0.7, 0.0);
        Horns(Line(kTuneVaried, 0.85, 8), 0.7, -1.0);
        Horns(Line(kLiftTune, 0.85, 16), 0.7, -1.0);
        for (const Note& n : Line(kBellTune, 0.8, 24)) seq_.Place(Bell(n.hz, n.velocity, 1.8), n.beat, 0.5, 0.2, 0.55);
        // The shift of 2 must equal the semitones of the sixth section, or tune and band would be
        // in different keys.
        Horns(Line(kTune, 0.9, 40, 2), 0.75, -1.0);
        Horns(Line(kTuneVaried, 0.85, 48), 0.6, 1.0);
    }

    Sequencer seq_;
    double beat_;
    // Goes up with each noise-based hit so that repeats differ. A hit added early shifts the seeds
    // of those after it and so changes their sound slightly.
    std::uint32_t seed_ = 700;
};

}  // namespace battle_theme

Stereo BattleTheme() { return battle_theme::BattleWriter().Write(); }

}  // namespace korvane::synth
