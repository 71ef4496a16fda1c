/*
 * Reads nothing, as a blocker has no settings in JSON.
 */
#include "engine/ui/input_blocker.h"

namespace korvane {

void InputBlocker::Read(const nlohmann::json&, JsonReader&) {}

}  // namespace korvane
