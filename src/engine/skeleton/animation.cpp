/*
 * Searches and applies the timelines an animation owns; Apply runs them in the order they were
 * added, so a later one works on the pose the earlier ones left.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>

namespace korvane {

const Animation& Animation::Empty() {
    static const Animation empty("<empty>", 0.0f);
    return empty;
}

bool Animation::Keys(const Timeline& timeline) const {
    for (const auto& own : timelines_)
        if (own->SameProperty(timeline)) return true;
    return false;
}

float Animation::EndTime() const {
    // Starting from the events lets an animation without timelines report its last event.
    float end = events_.EndTime();
    for (const auto& timeline : timelines_) end = std::max(end, timeline->EndTime());
    return end;
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, bool attachments) const {
    for (const auto& timeline : timelines_) {
        if (!attachments && timeline->Kind() == TimelineKind::Attachment) continue;
        timeline->Apply(skeleton, time, alpha);
    }
}

}  // namespace korvane
