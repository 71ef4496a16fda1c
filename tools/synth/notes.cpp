/*
 * Converts note names to MIDI numbers and on to frequencies. Parsing is strict: a letter, any
 * number of accidentals, then an optional minus and exactly one octave digit.
 */
#include "synth/notes.h"

#include <cctype>
#include <cmath>

namespace korvane::synth {

double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// "Bb3" starts at 11 for B, drops to 10 for the flat, and gives (3 + 1) * 12 + 10 = 58.
int NoteMidi(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSteps[letter - 'A'];
    // Accidentals are read from the second character on, so a leading 'b' is the note B and not a
    // flat.
    std::size_t at = 1;
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
    if (at >= name.size()) return -1;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    const int octave = (name[at] - '0') * (negative ? -1 : 1);
    return (octave + 1) * 12 + semitone;
}

double NoteHz(std::string_view name) {
    const int midi = NoteMidi(name);
    return midi < 0 ? 0.0 : MidiHz(midi);
}

double Cents(double hz, double cents) { return hz * std::pow(2.0, cents / 1200.0); }

}  // namespace korvane::synth
