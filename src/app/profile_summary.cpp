/*
 * Builds the one-line account of the player's standing from the static fields of MainModel.
 */
#include "app/profile_summary.h"

#include <algorithm>

#include "data/main_model.h"

namespace korvane {

std::string ProfileSummary() {
    // Camp entries may be null where no troop stands, so they are counted one by one; the barrack
    // counts by its size: 5 and 1 give 6 troops.
    const auto inCamp = std::count_if(MainModel::campData.begin(), MainModel::campData.end(),
                                      [](const UnitGroupInfo* troop) { return troop != nullptr; });
    const auto inBarrack = static_cast<long>(MainModel::barrackData.size());
    return "level " + std::to_string(MainModel::level) + ", " + std::to_string(MainModel::totalGold) + " gold, " +
           std::to_string(MainModel::totalDiamond) + " diamonds, " + std::to_string(inCamp + inBarrack) + " troops (" +
           std::to_string(inCamp) + " in the camp, " + std::to_string(inBarrack) + " in the barrack)";
}

}  // namespace korvane
