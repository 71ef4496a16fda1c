#pragma once

#include <filesystem>
#include <string_view>

#include "services/analytics_sink.h"
#include "services/event_lines_file.h"

namespace korvane {

// Stand-in for the analytics service: records each event in analytics.jsonl of the data
// folder with its parameters typed (integers as JSON numbers, texts as strings).
class AnalyticsFileSink final : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit AnalyticsFileSink(const std::filesystem::path& dataDir);
    void Send(std::string_view event, const AnalyticsParams& params) override;

private:
    EventLinesFile file_;
};

}  // namespace korvane
