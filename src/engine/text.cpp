#include "engine/text.h"

#include "engine/json_reader.h"

namespace korvane {

void Text::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, "text", text_); }

}  // namespace korvane
