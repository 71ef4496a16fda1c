/*
 * Switches a slot's attachment: finds the last key at or before the time and hands its name to the
 * skeleton, which resolves it through the skins.
 */
#include "engine/skeleton/attachment_timeline.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace korvane {

void AttachmentTimeline::AddKey(float time, std::string attachment) {
    times_.push_back(time);
    names_.push_back(std::move(attachment));
}

const std::string* AttachmentTimeline::NameAt(float time) const {
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    // With keys at 0.5 and 1.0, time 0.5 gives the first name and 0.4 gives null.
    if (after == times_.begin()) return nullptr;
    return &names_[static_cast<std::size_t>(after - times_.begin()) - 1];
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (alpha <= 0.0f) return;
    if (const std::string* name = NameAt(time))
        skeleton.SetAttachment(skeleton.Slots()[static_cast<std::size_t>(Target())], *name);
}

}  // namespace korvane
