#pragma once

#include <filesystem>
#include <string_view>

#include "services/analytics_sink.h"
#include "services/event_lines_file.h"

namespace korvane {

// Stand-in for the attribution service: records each event in attribution.jsonl of the
// data folder. That service takes a map of text to text, so integers go as decimal text
// and an event without parameters sends an empty map.
class AttributionFileSink final : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "attribution.jsonl";

    explicit AttributionFileSink(const std::filesystem::path& dataDir);
    void Send(std::string_view event, const AnalyticsParams& params) override;

private:
    EventLinesFile file_;
};

}  // namespace korvane
