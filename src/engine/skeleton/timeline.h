#pragma once

namespace korvane {

class Skeleton;

// What a timeline animates. Two timelines of the same kind and target key the same value.
enum class TimelineKind { Rotate, Translate, Scale, Color, Attachment };

// Values of one property of one bone or slot over an animation's time.
class Timeline {
public:
    virtual ~Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    TimelineKind Kind() const { return kind_; }
    // Bone index for rotate/translate/scale, slot index for colour/attachment.
    int Target() const { return target_; }
    bool SameProperty(const Timeline& other) const { return kind_ == other.kind_ && target_ == other.target_; }

    // Time of the last key.
    virtual float EndTime() const = 0;
    // Moves the skeleton's value alpha of the way toward this timeline's value at time.
    virtual void Apply(Skeleton& skeleton, float time, float alpha) const = 0;

protected:
    Timeline(TimelineKind kind, int target) : kind_(kind), target_(target) {}

private:
    TimelineKind kind_;
    int target_;
};

}  // namespace korvane
