/*
 * Guards Box2D against values beyond the physics limits, by refusing template vectors and by
 * logging refusals.
 */
#include "engine/physics/physics_limits.h"

#include <string>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/physics/physics_math.h"
#include "engine/render/json_fields.h"

namespace korvane {

void ReportBeyondLimits(const GameObject& object, std::string_view what, bool& reported) {
    // Rigidbody2D passes one flag for placement, velocity and density alike, so its first refusal
    // silences the later ones.
    if (reported) return;
    reported = true;
    Log::Error(std::string(LogMarker::Dev) + " " + object.Path() + ": " + std::string(what) +
               " is beyond what physics can hold; it goes without");
}

bool ReadWithin(const nlohmann::json& fields, std::string_view name, float limit, Vec2& value, JsonReader& reader) {
    // Reading into a copy keeps value whole: with limit 1000, [5, 2000] changes neither
    // coordinate.
    Vec2 read = value;
    if (!ReadVec2(fields, name, read, reader)) return false;
    if (!WithinPhysics(read, limit)) return reader.OutOfRange(name, -static_cast<double>(limit), static_cast<double>(limit));
    value = read;
    return true;
}

}  // namespace korvane
