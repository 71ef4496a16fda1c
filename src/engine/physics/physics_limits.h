#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/vec2.h"

namespace korvane {

class JsonReader;

class GameObject;

// What reaches Box2D stays within the limits of physics_math.h.

// A template field [x, y], each from -limit to limit; outside, it is refused (logged with
// the field) and keeps what it held.
bool ReadWithin(const nlohmann::json& fields, std::string_view name, float limit, Vec2& value, JsonReader& reader);

// Logs, the first time only (reported remembers it), that the object's body or shape was
// refused what: the object goes on without it.
void ReportBeyondLimits(const GameObject& object, std::string_view what, bool& reported);

}  // namespace korvane
