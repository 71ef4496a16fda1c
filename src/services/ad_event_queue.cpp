/*
 * Holds callbacks until a later frame and until their time on a clock that Deliver itself
 * advances, so that clock stands still while Deliver is not called. Due callbacks are moved out
 * before the first of them runs.
 */
#include "services/ad_event_queue.h"

#include <utility>

#include "engine/world.h"

namespace korvane {

void AdEventQueue::Post(const World& world, std::function<void()> deliver, float delaySeconds) {
    pending_.push_back({world.FrameCount(), clock_ + static_cast<double>(delaySeconds), std::move(deliver)});
}

void AdEventQueue::Deliver(const World& world) {
    clock_ += static_cast<double>(world.RealDeltaTime());
    const std::uint64_t frame = world.FrameCount();
    std::vector<std::function<void()>> due;
    std::vector<Pending> waiting;
    for (Pending& pending : pending_) {
        // An entry posted in frame 10 without delay is due by the clock at once, but waits for
        // frame 11.
        if (pending.postedFrame < frame && pending.dueAt <= clock_)
            due.push_back(std::move(pending.deliver));
        else
            waiting.push_back(std::move(pending));
    }
    pending_ = std::move(waiting);
    // Deliveries may post more; those wait for a later frame.
    for (auto& deliver : due) deliver();
}

}  // namespace korvane
