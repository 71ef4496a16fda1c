/*
 * Appends a copy of each event name and its parameters to a vector that callers can read, compare
 * and empty.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/analytics_sink.h"

namespace korvane {

// Keeps every send in order, for tests.
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    struct Sent {
        std::string event;
        AnalyticsParams params;

        // Lets a whole expected list be compared with Sends().
        friend bool operator==(const Sent&, const Sent&) = default;
    };

    void Send(std::string_view event, const AnalyticsParams& params) override {
        // The name is copied because the view may not outlive the call.
        sends_.push_back({std::string(event), params});
    }
    // Refers to the live vector, so later sends and Clear show through it.
    const std::vector<Sent>& Sends() const { return sends_; }
    void Clear() { sends_.clear(); }

private:
    std::vector<Sent> sends_;
};

}  // namespace korvane
