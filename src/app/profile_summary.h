#pragma once

#include <string>

namespace korvane {

// Where the player stands, in one line: "level 4, 1230 gold, 0 diamonds, 6 troops (5 in the
// camp, 1 in the barrack)".
std::string ProfileSummary();

}  // namespace korvane
