#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace korvane {

class World;

// Deliveries of an outside service on the main loop. Each one runs on a frame after the
// one it was posted in (never inside the call that caused it) and once its delay, in
// real seconds, has passed; due deliveries run in the order they were posted.
class AdEventQueue {
public:
    void Post(const World& world, std::function<void()> deliver, float delaySeconds = 0.0f);
    // Called once per frame by the service's component.
    void Deliver(const World& world);
    bool Empty() const { return pending_.empty(); }

private:
    struct Pending {
        std::uint64_t postedFrame;
        double dueAt;
        std::function<void()> deliver;
    };
    std::vector<Pending> pending_;
    double clock_ = 0.0;  // real seconds seen by Deliver
};

}  // namespace korvane
