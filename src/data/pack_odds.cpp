/*
 * Chooses the troop odds for a pack type and opens a pack, with the first opening overriding the
 * roll.
 */
#include "data/pack_odds.h"

#include <memory>

#include "data/main_model.h"

namespace korvane {

std::optional<RandomTroop> PackTroop(std::string_view type) {
    if (type == "COMMON") return RandomTroop({0.85f, 0.15f, 0.0f, 0.0f}, 1);
    if (type == "RARE") {
        // Common and rare troops alike come at level 2.
        static const auto levelTwo = std::make_shared<const RandomTroop::LevelProbs>(
            RandomTroop::LevelProbs{{0.0f, 1.0f}, {0.0f, 1.0f}});
        return RandomTroop({0.75f, 0.25f, 0.0f, 0.0f}, levelTwo);
    }
    return std::nullopt;
}

UnitGroupInfo* OpenPackTroop(RandomTroop& pack, int opened) {
    // The first pack returns before Generate, so its odds are not consulted. After that, openings
    // 3, 6 and 9 pass true as the second argument.
    if (MainModel::isFirstTimeOpenUnitPack) {
        MainModel::OpenFirstUnitPack();
        return MainModel::unitSystem.Find(UnitClass::Archer, 1);
    }
    return pack.Generate(true, opened % 3 == 0);
}

}  // namespace korvane
