#pragma once

#include "engine/skeleton/curve_timeline.h"

namespace korvane {

// A bone's rotation (degrees added to the setup rotation), translation (units added to the
// setup position) or scale (factors on the setup scale) over time.
class BoneTimeline final : public CurveTimeline {
public:
    // kind is Rotate, Translate or Scale.
    BoneTimeline(TimelineKind kind, int bone)
        : CurveTimeline(kind, bone, kind == TimelineKind::Rotate ? 1 : 2) {}

    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace korvane
