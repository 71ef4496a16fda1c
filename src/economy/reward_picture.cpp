/*
 * Maps a reward to the sprite and caption its tile draws, and picks a random troop's card from its
 * rarity ratios.
 */
#include "economy/reward_picture.h"

#include "data/reward_config.h"
#include "data/sprite_sets.h"

namespace korvane {

RewardPicture RewardPicture::Of(const RewardConfig& reward, const RewardIconSource& icons) {
    switch (reward.type()) {
        case RewardType::Gold: return {icons.gold, std::to_string(reward.gold)};
        case RewardType::Diamond: return {icons.diamond, std::to_string(reward.diamond)};
        case RewardType::RandomTroop: return {icons.randomTroop, "TROOP"};
        case RewardType::Troop: break;
    }
    const UnitGroupInfo* troop = reward.unitInfo();
    return {"", troop ? std::string(ToString(troop->unitClass)) : std::string()};
}

const std::string& RewardPicture::CardOf(const RandomTroop& troop, const RewardIconSource& icons) {
    // Only a ratio of exactly 1 counts as a single rarity: 0.85 and 0.15 fail all three tests and
    // end at the mixed card.
    if (troop.commonRatio == 1.0f) return icons.commonTroop;
    if (troop.rareRatio == 1.0f) return icons.rareTroop;
    if (troop.epicRatio == 1.0f) return icons.epicTroop;
    return icons.mixedTroop;
}

}  // namespace korvane
