/*
 * Blends a slot's present colour toward the sampled one by the weight; keys hold whole colours,
 * not setup offsets.
 */
#include "engine/skeleton/color_timeline.h"

#include "engine/skeleton/skeleton.h"

namespace korvane {

void ColorTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    Slot& slot = skeleton.Slots()[static_cast<std::size_t>(Target())];
    float v[4];
    Sample(time, v);
    slot.color = Rgba::Lerp(slot.color, Rgba{v[0], v[1], v[2], v[3]}, alpha);
}

}  // namespace korvane
