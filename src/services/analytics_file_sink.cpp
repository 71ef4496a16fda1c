/*
 * Gathers an event's parameters into one JSON object, in the order given, and passes it to the
 * lines file under the event's name.
 */
#include "services/analytics_file_sink.h"

#include <nlohmann/json.hpp>

namespace korvane {

AnalyticsFileSink::AnalyticsFileSink(const std::filesystem::path& dataDir) : file_(dataDir / kFileName, "analytics") {}

void AnalyticsFileSink::Send(std::string_view event, const AnalyticsParams& params) {
    // Created as an object, so an event without parameters gives {} and not null.
    nlohmann::ordered_json typed = nlohmann::ordered_json::object();
    // If a name occurs twice, the later value replaces the earlier one.
    for (const AnalyticsParam& param : params)
        std::visit([&](const auto& value) { typed[param.name] = value; }, param.value);
    file_.Write(event, typed);
}

}  // namespace korvane
