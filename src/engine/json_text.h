#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/log.h"

namespace korvane {

// Deeper nesting than any file of ours needs; deeper documents are refused, so no reader
// walks itself off the stack.
inline constexpr int kMaxJsonDepth = 100;

// Whether log lines about a document may quote its text (settings hold account keys).
enum class JsonEcho { Quote, Hide };

// Parses text that came from a file or a store. A parse error logs the source and the
// reason and gives nothing. A number beyond the range of a double (1e999) is refused on
// its own: it is logged with the source and where it stands, and reads as null, so its
// field keeps its default and the rest of the document is used. Log lines carry marker.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source,
                                        std::string_view marker = LogMarker::DesignerContent,
                                        JsonEcho echo = JsonEcho::Quote);

}  // namespace korvane
