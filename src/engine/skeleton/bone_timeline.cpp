/*
 * Samples a bone's keys and moves its present local pose toward a target built on the setup pose,
 * by the weight, so timelines applied in turn layer over what is already there.
 */
#include "engine/skeleton/bone_timeline.h"

#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace korvane {
namespace {

// Shortest turn from one angle to another, -180..180.
float AngleDelta(float from, float to) {
    // The remainder lies within -360..360, so one correction is enough: 350 to 10 gives -340, then
    // 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    else if (delta < -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

void BoneTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    Bone& bone = skeleton.Bones()[static_cast<std::size_t>(Target())];
    const BoneData& setup = bone.Data();
    float v[2];
    Sample(time, v);
    switch (Kind()) {
        case TimelineKind::Rotate: {
            const float target = setup.rotation + v[0];
            // A full weight keeps whole turns; a blend takes the short way round.
            bone.rotation = alpha >= 1.0f ? target : bone.rotation + AngleDelta(bone.rotation, target) * alpha;
            break;
        }
        case TimelineKind::Translate:
            // From x = 10 with setup 4, key 2 and weight 0.5: 10 + (6 - 10) * 0.5 = 8.
            bone.x += (setup.x + v[0] - bone.x) * alpha;
            bone.y += (setup.y + v[1] - bone.y) * alpha;
            break;
        case TimelineKind::Scale:
            bone.scaleX += (setup.scaleX * v[0] - bone.scaleX) * alpha;
            bone.scaleY += (setup.scaleY * v[1] - bone.scaleY) * alpha;
            break;
        default: break;
    }
}

}  // namespace korvane
