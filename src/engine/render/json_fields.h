#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/color.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;

// Template fields shared by the drawing and UI components. Each keeps value when the
// field is missing, and logs through the reader when it is malformed.

// [x, y]
bool ReadVec2(const nlohmann::json& fields, std::string_view name, Vec2& value, JsonReader& reader);
// "#rrggbb" or "#rrggbbaa"
bool ReadColor(const nlohmann::json& fields, std::string_view name, Color& value, JsonReader& reader);
// Exactly count numbers.
bool ReadFloats(const nlohmann::json& fields, std::string_view name, float* values, int count, JsonReader& reader);

}  // namespace korvane
