/*
 * Turns refused JSON fields into counted log lines and compiles the common field readers once. The
 * read templates in the header hand a bad field to WrongType or OutOfRange, and these, like the
 * two container checks, go through Fail, so the error count rises with each line logged. The
 * helpers return false so that a caller can pass the refusal straight on.
 */
#include "engine/json_reader.h"

#include <sstream>

#include "engine/log.h"

namespace korvane {

#define KORVANE_INSTANTIATE_JSON_READ(T) template bool JsonReader::Read<T>(const nlohmann::json&, std::string_view, T&);
KORVANE_JSON_READ_KINDS(KORVANE_INSTANTIATE_JSON_READ)
#undef KORVANE_INSTANTIATE_JSON_READ
template bool JsonReader::ReadWithin<int>(const nlohmann::json&, std::string_view, int, int, int&);
// ReadWithin stands outside the kinds list, so another type needs a line both here and among the
// header's extern declarations.
template bool JsonReader::ReadWithin<float>(const nlohmann::json&, std::string_view, float, float, float&);

void JsonReader::Fail(std::string_view what) {
    ++errors_;
    Log::Error(std::string(LogMarker::DesignerContent) + " " + source_ + ": " + std::string(what));
}

bool JsonReader::WrongType(std::string_view field, const nlohmann::json& value, std::string_view reason) {
    Fail("field \"" + std::string(field) + "\" has the wrong type (" + value.type_name() + "); keeping the default. " +
         std::string(reason));
    return false;
}

bool JsonReader::OutOfRange(std::string_view field, double low, double high) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    const auto text = [](double number) {
        std::ostringstream out;
        out << number;
        return out.str();
    };
    Fail("field \"" + std::string(field) + "\" is outside " + text(low) + " .. " + text(high) + "; keeping the default");
    return false;
}

bool JsonReader::ExpectObject(const nlohmann::json& value, std::string_view what) {
    if (value.is_object()) return true;
    Fail(std::string(what) + " must be an object, not " + value.type_name());
    return false;
}

bool JsonReader::ExpectArray(const nlohmann::json& value, std::string_view what) {
    if (value.is_array()) return true;
    Fail(std::string(what) + " must be an array, not " + value.type_name());
    return false;
}

}  // namespace korvane
