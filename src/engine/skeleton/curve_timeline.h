#pragma once

#include <vector>

#include "engine/skeleton/curve.h"
#include "engine/skeleton/timeline.h"

namespace korvane {

// A timeline of keys with `Width` numbers each (1 for an angle, 2 for x/y, 4 for a colour)
// and a curve from each key to the next.
class CurveTimeline : public Timeline {
public:
    int Width() const { return width_; }
    int KeyCount() const { return static_cast<int>(times_.size()); }
    float KeyTime(int key) const { return times_[static_cast<std::size_t>(key)]; }

    // Keys must come in time order (the loader sorts them).
    void AddKey(float time, const float* values, Curve curve);
    float EndTime() const override { return times_.empty() ? 0.0f : times_.back(); }

    // The values at time into out[Width()]: the first key's before it, the last key's after.
    void Sample(float time, float* out) const;

protected:
    CurveTimeline(TimelineKind kind, int target, int width) : Timeline(kind, target), width_(width) {}

private:
    int width_;
    std::vector<float> times_;
    std::vector<float> values_;  // width_ per key
    std::vector<Curve> curves_;  // from each key to the next
};

}  // namespace korvane
