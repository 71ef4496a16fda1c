#include "engine/ui/canvas.h"

namespace korvane {

void Canvas::Read(const nlohmann::json&, JsonReader&) {}

}  // namespace korvane
