#pragma once

#include <optional>
#include <string_view>

#include "data/reward_config.h"

namespace korvane {

struct UnitGroupInfo;

// The troop a pack of this type ("COMMON", "RARE") rolls, or none for another type: the
// one rule the recruit popup, the designers' simulator scene and the batch players share.
std::optional<RandomTroop> PackTroop(std::string_view type);

// The troop of the player's opened-th pack (counting this one): the Archer the first time
// a pack is ever opened, then the pack's roll, which every third opening draws among the
// classes the player already has.
UnitGroupInfo* OpenPackTroop(RandomTroop& pack, int opened);

}  // namespace korvane
