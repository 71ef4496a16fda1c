#pragma once

#include <vector>

#include "engine/skeleton/event_data.h"

namespace korvane {

// The events of an animation, in time order.
class EventTimeline {
public:
    // Keys must come in time order (the loader sorts them).
    void Add(SkeletonEvent event) { events_.push_back(std::move(event)); }
    const std::vector<SkeletonEvent>& Events() const { return events_; }
    bool Empty() const { return events_.empty(); }
    float EndTime() const { return events_.empty() ? 0.0f : events_.back().time; }

    // Every event with from < time <= to, in order.
    template <class Visit>
    void ForEachBetween(double from, double to, Visit&& visit) const {
        for (const SkeletonEvent& event : events_) {
            const double time = static_cast<double>(event.time);
            if (time > to) break;
            if (time > from) visit(event);
        }
    }

private:
    std::vector<SkeletonEvent> events_;
};

}  // namespace korvane
