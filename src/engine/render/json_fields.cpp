/*
 * Reads fixed-size number lists and colours on top of JsonReader, with ReadVec2 built on
 * ReadFloats.
 */
#include "engine/render/json_fields.h"

#include <string>
#include <vector>

#include "engine/json_reader.h"

namespace korvane {

bool ReadFloats(const nlohmann::json& fields, std::string_view name, float* values, int count, JsonReader& reader) {
    std::vector<float> read;
    if (!reader.Read(fields, name, read)) return false;
    // The count is checked before anything is copied, so a list of the wrong length leaves the
    // caller's values whole. The array must have room for count floats.
    if (static_cast<int>(read.size()) != count) {
        reader.Fail("field \"" + std::string(name) + "\" must hold " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) values[i] = read[static_cast<std::size_t>(i)];
    return true;
}

bool ReadVec2(const nlohmann::json& fields, std::string_view name, Vec2& value, JsonReader& reader) {
    // Left unset on purpose: it is used only after ReadFloats has filled both numbers.
    float xy[2];
    if (!ReadFloats(fields, name, xy, 2, reader)) return false;
    value = {xy[0], xy[1]};
    return true;
}

bool ReadColor(const nlohmann::json& fields, std::string_view name, Color& value, JsonReader& reader) {
    std::string text;
    if (!reader.Read(fields, name, text)) return false;
    // Parse leaves value alone on failure, so the earlier colour stays.
    if (!Color::Parse(text.c_str(), value)) {
        reader.Fail("field \"" + std::string(name) + "\" must be a colour like \"#3a7bd5\" or \"#3a7bd5cc\", not \"" +
                    text + "\"");
        return false;
    }
    return true;
}

}  // namespace korvane
