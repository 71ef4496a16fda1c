/*
 * Shapes finished sounds for output: filter, normalise, drive into a soft clip, then normalise
 * again to the requested peak. The first normalisation makes the drive act alike on quiet and loud
 * input, and the second must come last because the earlier steps change the peak.
 */
#include "synth/mastering.h"

#include "synth/one_pole.h"
#include "synth/signal_ops.h"

namespace korvane::synth {
namespace {

constexpr double kDrive = 1.3;  // how far peaks push into the soft clip
constexpr double kKnee = 0.65;

}  // namespace

Signal MasterEffect(Signal sound, double peakDb) {
    OnePole rumble(OnePole::Mode::HighPass, 35.0);
    for (double& s : sound) s = rumble.Process(s);
    NormalisePeak(sound, 0.0);
    // Effects are driven a little less than loops, by 1.17 instead of 1.3.
    Scale(sound, kDrive * 0.9);
    SoftClip(sound, kKnee);
    FadeIn(sound, 0.0005);
    FadeOut(sound, 0.015);
    NormalisePeak(sound, peakDb);
    return sound;
}

Stereo MasterLoop(Stereo loop, double peakDb) {
    for (Signal* side : {&loop.left, &loop.right}) {
        // The filter is built inside the loop so that one side's state never leaks into the other.
        OnePole rumble(OnePole::Mode::HighPass, 28.0);
        ProcessLooped(*side, [&rumble](double s) { return rumble.Process(s); });
    }
    NormalisePeak(loop, 0.0);
    Scale(loop, kDrive);
    SoftClip(loop, kKnee);
    NormalisePeak(loop, peakDb);
    return loop;
}

void Brighten(Stereo& sound, double hz, double gainDb, bool loop) {
    // The shelf adds high-passed signal on top of the original: 5 dB is a gain of 1.78, so 0.78 of
    // the highs is added and the lows pass unchanged.
    const double lift = DbToGain(gainDb) - 1.0;
    for (Signal* side : {&sound.left, &sound.right}) {
        OnePole top(OnePole::Mode::HighPass, hz);
        const auto shelf = [&top, lift](double s) { return s + lift * top.Process(s); };
        if (loop) {
            ProcessLooped(*side, shelf);
        } else {
            for (double& s : *side) s = shelf(s);
        }
    }
}

Signal ToMono(const Stereo& sound) {
    Signal mono(sound.Frames());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5 * (sound.left[i] + sound.right[i]);
    return mono;
}

}  // namespace korvane::synth
