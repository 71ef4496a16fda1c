#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/timeline.h"

namespace korvane {

// Which attachment a slot shows, switched at each key (an empty name hides it). Before the
// first key the slot keeps what it shows. Weights do not blend a switch: any weight above 0
// applies it.
class AttachmentTimeline final : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : Timeline(TimelineKind::Attachment, slot) {}

    void AddKey(float time, std::string attachment);
    int KeyCount() const { return static_cast<int>(times_.size()); }
    float EndTime() const override { return times_.empty() ? 0.0f : times_.back(); }
    // The name keyed at or before time; null before the first key.
    const std::string* NameAt(float time) const;

    void Apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    std::vector<float> times_;
    std::vector<std::string> names_;
};

}  // namespace korvane
