// Battle sounds: weapons, hits and magic, short and punchy so many can overlap.
#include <algorithm>
#include <array>
#include <cmath>

#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/envelope.h"
#include "synth/instruments.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/one_pole.h"
#include "synth/oscillator.h"
#include "synth/signal_ops.h"
#include "synth/sounds.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

// The fade-in of a hit: short enough to keep its crack.
constexpr double kHitOnset = 0.0005;

}  // namespace

// Ring, scrape and thud are summed sample by sample, each with its own decay, under one shared
// onset. The room is added last, over the finished mix.
Signal SwordHit() {
    // Steel on steel: inharmonic ringing partials in beating pairs over a sharp scrape.
    Signal out(FramesOf(0.5), 0.0);
    // The three arrays run in parallel: partial p has the pitch hz[p], the level amp[p] and the
    // decay life[p]. Higher partials are quieter and die sooner. The loop below is bounded by hz
    // alone, so all three must keep the same length.
    const std::array<double, 5> hz = {1330.0, 2170.0, 3050.0, 4420.0, 5870.0};
    const std::array<double, 5> amp = {1.0, 0.7, 0.5, 0.3, 0.2};
    const std::array<double, 5> life = {0.12, 0.09, 0.07, 0.05, 0.035};
    Noise noise(61);
    OnePole scrape(OnePole::Mode::HighPass, 3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        double ring = 0.0;
        // Each partial gets a weaker twin 4 + p Hz above it, and the two beat at that difference:
        // 1330 against 1334 Hz beats 4 times a second, 5870 against 5878 Hz 8 times.
        for (std::size_t p = 0; p < hz.size(); ++p)
            ring += amp[p] * (std::sin(kTwoPi * hz[p] * t) + 0.6 * std::sin(kTwoPi * (hz[p] + 4.0 + p) * t)) *
                    Fall(t, life[p]);
        const double hit = scrape.Process(noise.White()) * Fall(t, 0.006);
        const double thud = std::sin(kTwoPi * 150.0 * t) * Fall(t, 0.02);
        out[i] = (0.3 * ring + 0.9 * hit + 0.5 * thud) * Onset(t, kHitOnset);
    }
    return WithRoom(std::move(out), 0.3, 0.5, 0.25, 0.0);
}

// Three layers share one buffer of 0.42 s: the string and its snap start at 0, the swish runs from
// 0.015 to 0.315 s.
Signal ArrowShot() {
    // The bowstring's low twang and the arrow's swish moving away.
    Signal out(FramesOf(0.42), 0.0);
    Put(out, Pluck(NoteHz("A2"), 0.06, 1.0), 0.0, 0.9);
    Oscillator snap(Wave::Sine);
    // The snap's pitch slides down towards 110 Hz. It comes from an oscillator fed a new frequency
    // each sample, because a plain sin(2 pi f t) with a moving f would bend the pitch by more than
    // f says.
    for (std::size_t i = 0; i < FramesOf(0.06); ++i) {
        const double t = SecondsOf(i);
        out[i] += snap.Next(110.0 + 160.0 * Fall(t, 0.01)) * 0.6 * Fall(t, 0.018) * Onset(t, kHitOnset);
    }
    Noise noise(71);
    StateVariableFilter band(4000.0, 1.4);
    const double start = 0.015, length = 0.3;
    for (std::size_t i = 0; i < FramesOf(length); ++i) {
        const double x = SecondsOf(i) / length;
        // Retuning every 16th sample is enough for a smooth glide and saves work. The centre runs
        // from 4200 Hz down to 4200 * 0.3 = 1260 Hz, and as i = 0 also retunes, the constructor's
        // 4000 Hz is never heard.
        if (i % 16 == 0) band.Set(4200.0 * std::pow(0.3, x), 1.4);
        // Rises over the first 8 % of the swish, 24 ms, then falls along a square curve that
        // reaches zero at the end, so the layer stops without a click.
        const double env = std::min(1.0, x / 0.08) * std::pow(1.0 - x, 2.0);
        // The offset write stays inside the buffer only while start + length is at most its 0.42
        // s.
        out[FramesOf(start) + i] += band.BandPass(noise.White()) * 0.9 * env;
    }
    return out;
}

Signal ArrowHit() {
    // A dull thunk into wood and the shaft quivering after.
    Signal out(FramesOf(0.32), 0.0);
    Noise noise(81);
    OnePole dull(OnePole::Mode::LowPass, 1300.0);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double thunk = body.Next(90.0 + 110.0 * Fall(t, 0.012)) * Fall(t, 0.05);
        const double knock = dull.Process(noise.White()) * 1.5 * Fall(t, 0.01);
        // The factor in brackets swings between 0 and 1, 26 times a second, which turns the steady
        // 320 Hz tone into a quiver.
        const double quiver = std::sin(kTwoPi * 320.0 * t) * (0.5 + 0.5 * std::sin(kTwoPi * 26.0 * t)) * Fall(t, 0.08);
        out[i] = (0.8 * thunk + 0.9 * knock + 0.18 * quiver) * Onset(t, kHitOnset);
    }
    return out;
}

Signal Blast() {
    // A deep boom under noise whose brightness falls away, with crackle in the tail.
    Signal out(FramesOf(1.3), 0.0);
    Noise noise(91);
    // Two equal one-pole filters in series cut the highs twice as steeply as one. They must be
    // given the same cutoff together, as the loop does.
    OnePole fire1(OnePole::Mode::LowPass, 3000.0), fire2(OnePole::Mode::LowPass, 3000.0);
    Oscillator boom(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // Sinks towards 150 Hz faster than the roar itself fades, so the blast grows dark while it
        // is still loud.
        const double cutoff = 150.0 + 3500.0 * Fall(t, 0.12);
        fire1.SetCutoff(cutoff);
        fire2.SetCutoff(cutoff);
        const double roar = fire2.Process(fire1.Process(noise.White())) * 1.8 * Fall(t, 0.35);
        const double low = boom.Next(30.0 + 60.0 * Fall(t, 0.08)) * Fall(t, 0.4);
        // Roar, crack and crackle draw from the same noise in turn, so reordering these lines or
        // adding a draw changes the sound that follows.
        const double crack = noise.White() * Fall(t, 0.01);
        double crackle = 0.0;
        // Single-sample clicks, with a chance that shrinks as the blast fades. They are held back
        // for 50 ms to leave the first crack alone, and until then the short-circuit also skips
        // the draw from the noise.
        if (t > 0.05 && noise.Unit() < 0.002 * Fall(t, 0.4)) crackle = noise.White() * 0.8;
        out[i] = (0.9 * roar + 0.9 * low + 0.5 * crack + crackle) * Onset(t, 0.001);
    }
    return WithRoom(std::move(out), 0.6, 0.5, 0.35, 0.0);
}

Signal Thunder() {
    // A close crack, a second one, and a long uneven rumble.
    Signal out(FramesOf(2.4), 0.0);
    Noise noise(101);
    OnePole crackTone(OnePole::Mode::HighPass, 900.0);
    OnePole crackTop(OnePole::Mode::LowPass, 6000.0);
    OnePole rumble1(OnePole::Mode::LowPass, 260.0), rumble2(OnePole::Mode::LowPass, 260.0);
    OnePole wobble(OnePole::Mode::LowPass, 5.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        double crack = 0.0;
        // Each crack is added only from its own start time, because Fall would otherwise be given
        // a negative time. The second comes 140 ms after the first at 0.6 of its level.
        if (t >= 0.02) crack += Fall(t - 0.02, 0.07);
        if (t >= 0.16) crack += 0.6 * Fall(t - 0.16, 0.05);
        const double sharp = crackTop.Process(crackTone.Process(noise.White())) * crack;
        const double swell = std::min(1.0, t / 0.12) * Fall(t, 0.8);
        // Noise below 5 Hz is a slow random drift. Taking its absolute value and adding 0.5 gives
        // a gain that wanders but never drops under 0.5, so the rumble is uneven without breaking
        // off.
        const double uneven = 0.5 + 4.0 * std::abs(wobble.Process(noise.White()));
        // The factor of 6 makes up for the level lost in two low-pass filters at 260 Hz.
        const double rumble = rumble2.Process(rumble1.Process(noise.White())) * 6.0 * swell * uneven;
        out[i] = (0.9 * sharp + rumble) * Onset(t, 0.001);
    }
    out = WithRoom(std::move(out), 0.85, 0.6, 0.5, 0.0);
    // Fading after the room is added takes the room's tail down to silence too.
    FadeOut(out, 0.5);
    return out;
}

Signal Shotgun() {
    // A wide noise blast that darkens fast, a chest-deep thump and a short room.
    Signal out(FramesOf(0.75), 0.0);
    Noise noise(111);
    OnePole tone(OnePole::Mode::LowPass, 8000.0);
    Oscillator thump(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The cutoff drops towards 1200 Hz with a time of 0.03 s against 0.055 s for the level, so
        // the blast loses its brightness before its loudness.
        tone.SetCutoff(1200.0 + 8000.0 * Fall(t, 0.03));
        const double blast = tone.Process(noise.White()) * Fall(t, 0.055);
        const double low = thump.Next(45.0 + 70.0 * Fall(t, 0.02)) * Fall(t, 0.09);
        out[i] = (1.1 * blast + 0.9 * low) * Onset(t, 0.0003);
    }
    return WithRoom(std::move(out), 0.45, 0.55, 0.45, 0.0);
}

Signal Death() {
    // A cartoon fall: a wobbling tone dropping two octaves and a puff of smoke.
    Signal out(FramesOf(0.7), 0.0);
    Oscillator voice(Wave::Square);
    voice.SetPulseWidth(0.3);
    OnePole soft(OnePole::Mode::LowPass, 2200.0);
    const double fall = 0.5;
    for (std::size_t i = 0; i < FramesOf(fall); ++i) {
        const double t = SecondsOf(i);
        const double x = t / fall;
        // A quarter of the pitch over the whole fall is two octaves: E5 at x = 0, E4 at x = 0.5,
        // E3 at the end. The last factor wobbles it by 3 % either way, 11 times a second.
        const double hz = NoteHz("E5") * std::pow(0.25, x) * (1.0 + 0.03 * std::sin(kTwoPi * 11.0 * t));
        // The curve 1 - x * x keeps the voice up for most of the drop, still 0.75 halfway, and
        // reaches zero at the end.
        out[i] = soft.Process(voice.Next(hz)) * 0.45 * std::min(1.0, t / 0.01) * (1.0 - x * x);
    }
    Noise noise(121);
    OnePole puff(OnePole::Mode::LowPass, 1400.0);
    for (std::size_t i = 0; i < FramesOf(0.35); ++i) {
        const double t = SecondsOf(i);
        // Added to the voice, not assigned, because the puff starts at 40 ms while the voice is
        // still sounding. It ends at 0.39 s, inside the buffer.
        out[FramesOf(0.04) + i] += puff.Process(noise.White()) * 1.2 * std::min(1.0, t / 0.015) * Fall(t, 0.08);
    }
    return WithRoom(std::move(out), 0.4, 0.5, 0.3, 0.0);
}

Signal KeyPickup() {
    // A quick run up the E major chord on bells over the jingle of a key ring.
    Signal out(FramesOf(0.65), 0.0);
    const char* run[] = {"E6", "G#6", "B6", "E7"};
    // The notes start 55 ms apart, the last one at 0.165 s.
    for (int i = 0; i < 4; ++i) Put(out, Bell(NoteHz(run[i]), 0.75, 0.45), 0.055 * i, 0.5);
    // The same jingle is placed three times at uneven gaps of 45 and 55 ms. Its partials are not
    // whole multiples of one another, which makes it sound like metal rather than a note.
    for (double at : {0.0, 0.045, 0.1}) {
        Signal jingle(FramesOf(0.08), 0.0);
        for (std::size_t i = 0; i < jingle.size(); ++i) {
            const double t = SecondsOf(i);
            jingle[i] = (std::sin(kTwoPi * 3150.0 * t) + 0.8 * std::sin(kTwoPi * 4730.0 * t) +
                         0.6 * std::sin(kTwoPi * 6320.0 * t)) *
                        Fall(t, 0.018) * Onset(t, kHitOnset);
        }
        Put(out, jingle, at, 0.22);
    }
    out = WithEcho(std::move(out), 0.08, 0.3, 0.3, 0.0);
    FadeOut(out, 0.12);
    return out;
}

Signal Spear() {
    // A pike thrust: air torn by the shaft, then the point driving home with a thud.
    Signal out(FramesOf(0.45), 0.0);
    Noise noise(131);
    StateVariableFilter air(1200.0, 1.2);
    const double rush = 0.16;
    for (std::size_t i = 0; i < FramesOf(rush); ++i) {
        const double x = SecondsOf(i) / rush;
        // The centre climbs from 900 Hz to 4700 Hz at the middle of the rush and comes back down.
        if (i % 16 == 0) air.Set(900.0 + 3800.0 * std::sin(kPi * x), 1.2);
        // The exponent 0.7 moves the peak of the sine forward to about 37 % of the rush, some 59
        // ms in, with silence at both ends.
        out[i] = air.BandPass(noise.White()) * 0.8 * std::sin(kPi * std::pow(x, 0.7));
    }
    Oscillator body(Wave::Sine);
    OnePole knock(OnePole::Mode::LowPass, 2500.0);
    const std::size_t hit = FramesOf(0.12);
    // The hit starts at 0.12 s, 40 ms before the rush ends, so the two overlap. Here t counts from
    // the hit, so its decays begin at contact. Adding hit to i in the condition keeps the writes
    // inside the buffer without an unsigned subtraction.
    for (std::size_t i = 0; i + hit < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double thud = body.Next(70.0 + 110.0 * Fall(t, 0.018)) * Fall(t, 0.08);
        const double crack = knock.Process(noise.White()) * 1.4 * Fall(t, 0.008);
        const double rattle = std::sin(kTwoPi * 410.0 * t) * (0.6 + 0.4 * std::sin(kTwoPi * 31.0 * t)) * Fall(t, 0.05);
        out[hit + i] += (1.3 * thud + 0.9 * crack + 0.15 * rattle) * Onset(t, kHitOnset);
    }
    return WithRoom(std::move(out), 0.3, 0.5, 0.2, 0.0);
}

Signal GroundBreak() {
    // The ground splitting: a deep knock, gravel crunching apart and a rumble settling.
    Signal out(FramesOf(0.85), 0.0);
    Noise noise(141);
    Oscillator boom(Wave::Sine);
    OnePole rumble1(OnePole::Mode::LowPass, 180.0), rumble2(OnePole::Mode::LowPass, 180.0);
    OnePole grit(OnePole::Mode::HighPass, 900.0);
    StateVariableFilter crunch(1600.0, 2.0);
    double grain = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double low = boom.Next(34.0 + 56.0 * Fall(t, 0.05)) * Fall(t, 0.22);
        const double swell = std::min(1.0, t / 0.03) * Fall(t, 0.28);
        const double roll = rumble2.Process(rumble1.Process(noise.White())) * 7.0 * swell;
        // Stones cracking: sparse bursts, thick at first, thinning out.
        if (noise.Unit() < 0.004 * Fall(t, 0.16)) grain = 1.0;
        // Each crack sets grain back to 1 instead of adding to it, so bursts never pile up. The
        // factor applies per sample and halves the level in about 462 samples, so a change of
        // sample rate changes the length of the bursts.
        grain *= 0.9985;
        // The filters run even while grain is near zero, so their state carries on smoothly into
        // the next burst.
        const double stones = crunch.BandPass(grit.Process(noise.White())) * grain * 1.6;
        const double smash = noise.White() * Fall(t, 0.012);
        out[i] = (1.0 * low + 0.9 * roll + stones + 0.5 * smash) * Onset(t, 0.001);
    }
    out = WithRoom(std::move(out), 0.55, 0.6, 0.3, 0.0);
    FadeOut(out, 0.2);
    return out;
}

Signal Stun() {
    // Seeing stars: a chirp wobbling round and round over a little twinkle.
    Signal out(FramesOf(0.7), 0.0);
    Oscillator voice(Wave::Sine);
    const double length = 0.6;
    for (std::size_t i = 0; i < FramesOf(length); ++i) {
        const double t = SecondsOf(i);
        const double x = t / length;
        // Swings 380 Hz either way, 8.5 times a second, around a centre that sinks from 1500 to
        // 1200 Hz.
        const double hz = 1500.0 + 380.0 * std::sin(kTwoPi * 8.5 * t) - 300.0 * x;
        // Loudness pulses at the same rate as the pitch but 1.2 radians ahead, about 22 ms, so the
        // two peaks do not coincide. It stays between 0.1 and 1.
        const double pulse = 0.55 + 0.45 * std::sin(kTwoPi * 8.5 * t + 1.2);
        out[i] = voice.Next(hz) * pulse * std::min(1.0, t / 0.02) * (1.0 - x) * 0.7;
    }
    for (double at : {0.05, 0.22, 0.39}) Put(out, Bell(NoteHz("E7"), 0.6, 0.18), at, 0.35);
    FadeOut(out, 0.08);
    return out;
}

Signal Club() {
    // A heavy wooden club on a body: a dull thump, a short knock and the wood's hum.
    Signal out(FramesOf(0.38), 0.0);
    Noise noise(151);
    OnePole dull(OnePole::Mode::LowPass, 700.0);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double thump = body.Next(52.0 + 95.0 * Fall(t, 0.02)) * Fall(t, 0.09);
        const double knock = dull.Process(noise.White()) * 2.2 * Fall(t, 0.018);
        // The ratio of 417 to 236 is about 1.77, not a whole number, so the pair reads as struck
        // wood and not as a musical note.
        const double wood = (std::sin(kTwoPi * 236.0 * t) + 0.6 * std::sin(kTwoPi * 417.0 * t)) * Fall(t, 0.035);
        out[i] = (1.0 * thump + 0.9 * knock + 0.25 * wood) * Onset(t, 0.0008);
    }
    return WithRoom(std::move(out), 0.35, 0.6, 0.2, 0.0);
}

Signal Cast() {
    // A thunder ball let go: a rising rush of air with electric crackle and a bright shimmer.
    Signal out(FramesOf(0.6), 0.0);
    Noise noise(161);
    StateVariableFilter air(600.0, 1.6);
    Oscillator shimmer(Wave::Saw);
    OnePole shimmerTone(OnePole::Mode::LowPass, 3000.0);
    OnePole sizzle(OnePole::Mode::HighPass, 4000.0);
    const double length = 0.55;
    for (std::size_t i = 0; i < FramesOf(length); ++i) {
        const double t = SecondsOf(i);
        const double x = t / length;
        // Rises from 600 Hz to nine times that, 5400 Hz, reached at x = 0.625 and held from there
        // while the sound fades.
        if (i % 16 == 0) air.Set(600.0 * std::pow(9.0, std::min(1.0, x * 1.6)), 1.6);
        const double env = std::min(1.0, x / 0.18) * std::pow(1.0 - x, 1.5);
        const double whoosh = air.BandPass(noise.White()) * 1.3;
        const double vibrato = 1.0 + 0.02 * std::sin(kTwoPi * 23.0 * t);
        // The saw climbs from 420 to 1260 Hz with a 2 % vibrato, and the fixed low-pass takes the
        // edge off its upper harmonics.
        const double tone = shimmerTone.Process(shimmer.Next(420.0 * std::pow(3.0, x) * vibrato));
        // Between sparks the filter is fed zeros rather than skipped, so that each spark can ring
        // out. The second draw happens only when there is a spark.
        const double crackle = sizzle.Process(noise.Unit() < 0.012 ? noise.White() * 3.0 : 0.0);
        out[i] = (whoosh + 0.25 * tone + 0.5 * crackle) * env;
    }
    return WithRoom(std::move(out), 0.45, 0.4, 0.3, 0.0);
}

Signal BombFuse() {
    // A lit fuse: steady fizz with spits of sparks, fluttering as it burns.
    Signal out(FramesOf(0.8), 0.0);
    Noise noise(171);
    OnePole hiss(OnePole::Mode::HighPass, 3000.0);
    OnePole soft(OnePole::Mode::LowPass, 9000.0);
    OnePole flutter(OnePole::Mode::LowPass, 14.0);
    StateVariableFilter spit(5200.0, 3.0);
    double spark = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double wobble = 0.6 + 2.5 * std::abs(flutter.Process(noise.White()));
        const double fizz = soft.Process(hiss.Process(noise.White())) * wobble;
        // A spark comes about once in 1100 samples on average, then loses half its level every 277
        // samples or so.
        if (noise.Unit() < 0.0009) spark = 1.0;
        spark *= 0.9975;
        const double spits = spit.BandPass(noise.White()) * spark * 1.8;
        out[i] = (0.7 * fizz + spits) * std::min(1.0, t / 0.03);
    }
    // The fizz has no decay of its own, so without this fade it would be cut off at full level.
    FadeOut(out, 0.1);
    return out;
}

Signal NinjaJump() {
    // A quick swish upward: a short rush of air rising in pitch.
    Signal out(FramesOf(0.26), 0.0);
    Noise noise(181);
    StateVariableFilter air(800.0, 1.8);
    Oscillator fwip(Wave::Sine);
    const double length = 0.2;
    for (std::size_t i = 0; i < FramesOf(length); ++i) {
        const double t = SecondsOf(i);
        const double x = t / length;
        if (i % 16 == 0) air.Set(800.0 * std::pow(5.0, x), 1.8);
        // The exponent 0.6 puts the peak at about 31 % of the swish, some 63 ms in, so it starts
        // quickly and trails off.
        const double env = std::sin(kPi * std::pow(x, 0.6));
        out[i] = (air.BandPass(noise.White()) * 1.4 + 0.15 * fwip.Next(300.0 + 900.0 * x)) * env;
    }
    return out;
}

}  // namespace korvane::synth
