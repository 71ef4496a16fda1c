/*
 * Keeps keys in parallel arrays, each key's numbers packed side by side, and interpolates between
 * two neighbours with the curve stored on the earlier one.
 */
#include "engine/skeleton/curve_timeline.h"

#include <algorithm>

namespace korvane {

void CurveTimeline::AddKey(float time, const float* values, Curve curve) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + width_);
    curves_.push_back(curve);
}

void CurveTimeline::Sample(float time, float* out) const {
    const auto w = static_cast<std::size_t>(width_);
    if (times_.empty()) {
        std::fill(out, out + w, 0.0f);
        return;
    }
    // The key at or before time.
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    if (after == times_.begin()) {
        std::copy_n(values_.begin(), w, out);
        return;
    }
    const auto key = static_cast<std::size_t>(after - times_.begin()) - 1;
    // With a width of 2, key 3 starts at index 6.
    const float* from = values_.data() + key * w;
    if (after == times_.end()) {
        std::copy_n(from, w, out);
        return;
    }
    const float* to = from + w;
    // For sorted keys, times_[key] <= time < times_[key + 1] here, because upper_bound steps past
    // equal times and so lets the last of them win.
    const float span = times_[key + 1] - times_[key];
    const float t = curves_[key].Evaluate(span > 0.0f ? (time - times_[key]) / span : 1.0f);
    for (std::size_t i = 0; i < w; ++i) out[i] = from[i] + (to[i] - from[i]) * t;
}

}  // namespace korvane
