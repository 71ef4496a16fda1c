#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/date_time.h"

namespace korvane {

// Local times as the outside services write them: "2026-12-23T18:00:00".
std::string LocalTimeText(DateTime time);
// The time of such a text; nothing for text of another form or an impossible date.
std::optional<DateTime> ParseLocalTimeText(std::string_view text);

}  // namespace korvane
