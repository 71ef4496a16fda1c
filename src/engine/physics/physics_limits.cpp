#include "engine/physics/physics_limits.h"

#include <string>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/physics/physics_math.h"
#include "engine/render/json_fields.h"

namespace korvane {
namespace {

std::string Number(float value) {
    std::string text = std::to_string(value);
    return text.substr(0, text.find_last_not_of('0') + 1);
}

bool Refuse(std::string_view name, float low, float high, JsonReader& reader) {
    reader.Fail("field \"" + std::string(name) + "\" is outside " + Number(low) + " .. " + Number(high) +
                "; keeping the default");
    return false;
}

}  // namespace

void ReportBeyondLimits(const GameObject& object, std::string_view what, bool& reported) {
    if (reported) return;
    reported = true;
    Log::Error(std::string(LogMarker::Dev) + " " + object.Path() + ": " + std::string(what) +
               " is beyond what physics can hold; it goes without");
}

bool ReadWithin(const nlohmann::json& fields, std::string_view name, float low, float high, float& value,
                JsonReader& reader) {
    float read = value;
    if (!reader.Read(fields, name, read)) return false;
    if (!(read >= low && read <= high)) return Refuse(name, low, high, reader);
    value = read;
    return true;
}

bool ReadWithin(const nlohmann::json& fields, std::string_view name, float limit, Vec2& value, JsonReader& reader) {
    Vec2 read = value;
    if (!ReadVec2(fields, name, read, reader)) return false;
    if (!WithinPhysics(read, limit)) return Refuse(name, -limit, limit, reader);
    value = read;
    return true;
}

}  // namespace korvane
