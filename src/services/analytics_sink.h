#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane {

using AnalyticsValue = std::variant<std::int64_t, std::string>;

// One parameter of an event: a 64-bit integer or a text.
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;

    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

// An outside service that receives the game's events. Sends are fire-and-forget: the
// service's answer is never read.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(std::string_view event, const AnalyticsParams& params) = 0;
};

}  // namespace korvane
