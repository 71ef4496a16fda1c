/*
 * Mixes, measures and shapes sample buffers in place. The stereo versions hand each side to the
 * mono ones, so the sample-level rules live in the mono functions.
 */
#include "synth/signal_ops.h"

#include <algorithm>

namespace korvane::synth {

void MixInto(Signal& dst, const Signal& src, std::size_t at, double gain, bool wrap) {
    const std::size_t n = dst.size();
    // Besides saving work, this keeps the modulo below from dividing by zero.
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= n) {
            if (!wrap) break;
            // A full modulo, not one subtraction, lets a sound longer than the loop wrap round
            // several times.
            j %= n;
        }
        dst[j] += src[i] * gain;
    }
}

void MixInto(Stereo& dst, const Signal& src, std::size_t at, double gain, double pan, bool wrap) {
    // Maps pan -1..1 to an angle of 0..pi/2. The centre gives a gain of 1 on each side, while a
    // hard pan gives about 1.414 on one and 0 on the other.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // Equal power, normalised so a centred sound keeps its level on each side.
    const double left = std::cos(angle) * std::sqrt(2.0);
    const double right = std::sin(angle) * std::sqrt(2.0);
    MixInto(dst.left, src, at, gain * left, wrap);
    MixInto(dst.right, src, at, gain * right, wrap);
}

void MixInto(Stereo& dst, const Stereo& src, std::size_t at, double gain, bool wrap) {
    MixInto(dst.left, src.left, at, gain, wrap);
    MixInto(dst.right, src.right, at, gain, wrap);
}

void Put(Signal& out, const Signal& sound, double seconds, double gain) { MixInto(out, sound, FramesOf(seconds), gain); }

void Scale(Signal& signal, double gain) {
    for (double& s : signal) s *= gain;
}

void Scale(Stereo& signal, double gain) {
    Scale(signal.left, gain);
    Scale(signal.right, gain);
}

double Peak(const Signal& signal) {
    double peak = 0.0;
    for (double s : signal) peak = std::max(peak, std::abs(s));
    return peak;
}

double Peak(const Stereo& signal) { return std::max(Peak(signal.left), Peak(signal.right)); }

double Rms(const Signal& signal) {
    if (signal.empty()) return 0.0;
    double sum = 0.0;
    for (double s : signal) sum += s * s;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

void FadeIn(Signal& signal, double seconds) {
    const std::size_t n = std::min(FramesOf(seconds), signal.size());
    for (std::size_t i = 0; i < n; ++i) signal[i] *= static_cast<double>(i) / static_cast<double>(n);
}

// The last sample becomes exactly 0; a fade longer than the signal is shortened to fit it.
void FadeOut(Signal& signal, double seconds) {
    const std::size_t n = std::min(FramesOf(seconds), signal.size());
    const std::size_t start = signal.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        signal[start + i] *= static_cast<double>(n - 1 - i) / static_cast<double>(n);
}

// Value and slope both match at the knee, so there is no corner. With a knee of 0.6, an input of
// 1.0 gives 0.6 + 0.4 * tanh(1), about 0.905.
double SoftClip(double x, double knee) {
    const double a = std::abs(x);
    if (a <= knee) return x;
    const double room = 1.0 - knee;
    const double over = (a - knee) / room;
    return std::copysign(knee + room * std::tanh(over), x);
}

void SoftClip(Signal& signal, double knee) {
    for (double& s : signal) s = SoftClip(s, knee);
}

void SoftClip(Stereo& signal, double knee) {
    SoftClip(signal.left, knee);
    SoftClip(signal.right, knee);
}

void NormalisePeak(Signal& signal, double peakDb) {
    const double peak = Peak(signal);
    if (peak > 0.0) Scale(signal, DbToGain(peakDb) / peak);
}

// One gain from the louder side serves both, which preserves the stereo balance.
void NormalisePeak(Stereo& signal, double peakDb) {
    const double peak = Peak(signal);
    if (peak > 0.0) Scale(signal, DbToGain(peakDb) / peak);
}

void ProcessLooped(Signal& loop, const std::function<double(double)>& process) {
    // Outputs of this pass are dropped and the loop stays untouched; it only warms up the state
    // that the second pass starts from.
    for (double s : loop) process(s);
    for (double& s : loop) s = process(s);
}

Signal Resized(Signal signal, double seconds) {
    signal.resize(FramesOf(seconds), 0.0);
    return signal;
}

}  // namespace korvane::synth
