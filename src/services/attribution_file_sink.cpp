/*
 * Turns each parameter value into text and hands the map to an EventLinesFile, which does the
 * writing and deals with failures.
 */
#include "services/attribution_file_sink.h"

#include <string>

#include <nlohmann/json.hpp>

namespace korvane {
namespace {

std::string AsText(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    // Whatever is not an integer has to be a string; std::get throws std::bad_variant_access
    // otherwise.
    return std::get<std::string>(value);
}

}  // namespace

AttributionFileSink::AttributionFileSink(const std::filesystem::path& dataDir)
    : file_(dataDir / kFileName, "attribution") {}

void AttributionFileSink::Send(std::string_view event, const AnalyticsParams& params) {
    // Without object() an event with no parameters would be written as null instead of {}.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    // A name that occurs twice keeps its first position and takes the last value.
    for (const AnalyticsParam& param : params) texts[param.name] = AsText(param.value);
    file_.Write(event, texts);
}

}  // namespace korvane
