#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/event_timeline.h"
#include "engine/skeleton/timeline.h"

namespace korvane {

class Skeleton;

// A named animation: timelines of bone and slot values, and events, over `duration`
// seconds.
class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // The animation with nothing in it: the setup pose, duration 0.
    static const Animation& Empty();

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }

    void AddTimeline(std::unique_ptr<Timeline> timeline) { timelines_.push_back(std::move(timeline)); }
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return timelines_; }
    EventTimeline& Events() { return events_; }
    const EventTimeline& Events() const { return events_; }
    // True when a timeline of this animation keys the same property as `timeline`.
    bool Keys(const Timeline& timeline) const;
    // The time of the last key of any timeline or event.
    float EndTime() const;

    // Poses the skeleton at time (seconds into the animation), alpha of the way from its
    // current pose. Attachment keys apply only when `attachments` is set.
    void Apply(Skeleton& skeleton, float time, float alpha, bool attachments = true) const;

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    EventTimeline events_;
};

}  // namespace korvane
