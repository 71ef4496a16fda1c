#pragma once

#include <string_view>
#include <vector>

namespace korvane::synth {

// Equal temperament, A4 = 440 Hz, MIDI numbering (C4 = 60).
double MidiHz(double midi);
// "A4", "C#5", "Bb3" as a MIDI number; an unreadable name gives -1.
int NoteMidi(std::string_view name);
// Frequency of a note name; an unreadable name gives 0.
double NoteHz(std::string_view name);
// A frequency moved by a number of cents.
double Cents(double hz, double cents);

}  // namespace korvane::synth
