#pragma once

#include "engine/skeleton/curve_timeline.h"

namespace korvane {

// A slot's colour (RGBA, 0..1 each) over time.
class ColorTimeline final : public CurveTimeline {
public:
    explicit ColorTimeline(int slot) : CurveTimeline(TimelineKind::Color, slot, 4) {}

    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

}  // namespace korvane
