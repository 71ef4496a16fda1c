#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane {

// The object tree of a bot army, as a level file holds it: troops ("Archer-3", "" for an
// empty slot) in slot order, column by column from the front, three rows per column.
nlohmann::json ArmyTemplate(const std::vector<std::string>& troops);

}  // namespace korvane
