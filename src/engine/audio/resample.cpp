/*
 * Changes a clip's speed by changing its frame count: the clamped pitch sets the output length,
 * and each output frame is blended from two neighbouring input frames.
 */
#include "engine/audio/resample.h"

#include <algorithm>
#include <cmath>

namespace korvane {

float ClampPitch(float pitch) {
    // NaN would pass through std::clamp unchanged, so it is caught first; infinities also become
    // 1.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, 0.125f, 8.0f);
}

std::size_t ResampledFrameCount(std::size_t frames, float pitch) {
    if (frames == 0) return 0;
    const double out = std::round(static_cast<double>(frames) / static_cast<double>(ClampPitch(pitch)));
    return std::max<std::size_t>(1, static_cast<std::size_t>(out));
}

std::vector<std::int16_t> ResampleFrames(std::span<const std::int16_t> samples, int channels, float pitch) {
    if (channels <= 0) return {};
    const auto stride = static_cast<std::size_t>(channels);
    // Integer division leaves out an incomplete last frame.
    const std::size_t inFrames = samples.size() / stride;
    const std::size_t outFrames = ResampledFrameCount(inFrames, pitch);
    std::vector<std::int16_t> out(outFrames * stride);
    if (inFrames == 0) return out;
    // The step spreads the whole input over the output, so the last frame lands on the last.
    const double step = outFrames > 1 ? static_cast<double>(inFrames - 1) / static_cast<double>(outFrames - 1) : 0.0;
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Five frames at pitch 2 give three, with step 2, reading input frames 0, 2 and 4. At a
        // fractional position such as 0.4, frame 0 weighs 0.6 and frame 1 weighs 0.4.
        const double at = static_cast<double>(i) * step;
        const auto a = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const double t = at - static_cast<double>(a);
        for (std::size_t c = 0; c < stride; ++c) {
            const double value = samples[a * stride + c] * (1.0 - t) + samples[b * stride + c] * t;
            out[i * stride + c] = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        }
    }
    return out;
}

}  // namespace korvane
