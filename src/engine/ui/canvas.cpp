/*
 * Loads a canvas's drawing order from its JSON fields.
 */
#include "engine/ui/canvas.h"

#include "engine/json_reader.h"

namespace korvane {

void Canvas::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, "sortingOrder", sortingOrder); }

}  // namespace korvane
