/*
 * Builds rewards from texts, JSON objects and odds, and answers what a reward holds. A random
 * troop starts without a rolled unit; Generate picks rarity, class and level, looks the unit up in
 * MainModel::unitSystem and keeps the pointer in info, which unitInfo, unitClass and unitLevel
 * then read. Fixed troops and offers are looked up by text in the same system, so they depend on
 * the unit table being loaded.
 */
#include "data/reward_config.h"

#include <nlohmann/json.hpp>

#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/random_extensions.h"
#include "data/unit_rarity_data.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace korvane {

RandomTroop::RandomTroop(const std::array<float, 4>& probs, int fixedLevel)
    : commonRatio(probs[0]), rareRatio(probs[1]), epicRatio(probs[2]), legendRatio(probs[3]), level(fixedLevel) {}

// A null table leaves isRandomLevel false, so Generate then uses the default level 1.
RandomTroop::RandomTroop(const std::array<float, 4>& probs, std::shared_ptr<const LevelProbs> probsByRarity)
    : commonRatio(probs[0]),
      rareRatio(probs[1]),
      epicRatio(probs[2]),
      legendRatio(probs[3]),
      isRandomLevel(probsByRarity != nullptr),
      levelProbs(std::move(probsByRarity)) {}

RandomTroop RandomTroop::Unrolled() const {
    RandomTroop copy = *this;
    copy.info = nullptr;
    return copy;
}

// One static record serves all callers: its address stays valid, but a write through the pointer
// would show in every troop that holds it.
UnitGroupInfo* RandomTroop::NotRolled() {
    static UnitGroupInfo placeholder;
    return &placeholder;
}

RandomTroop RandomTroop::FromJson(const nlohmann::json& object, JsonReader& reader) {
    RandomTroop troop;
    reader.Read(object, "commonRatio", troop.commonRatio);
    reader.Read(object, "rareRatio", troop.rareRatio);
    reader.Read(object, "epicRatio", troop.epicRatio);
    reader.Read(object, "legendRatio", troop.legendRatio);
    reader.Read(object, "level", troop.level);
    reader.Read(object, "isRandomLevel", troop.isRandomLevel);
    if (troop.isRandomLevel) {
        reader.Fail("a random troop in a file cannot roll its level (no level odds); it uses \"level\"");
        troop.isRandomLevel = false;
    }
    troop.info = NotRolled();
    return troop;
}

UnitGroupInfo* RandomTroop::Generate(bool isLimited, bool isBaseOnCamp) {
    // The order of the ratios must match the values of Rarity, since the drawn index is cast
    // straight to it.
    const int rarityIndex =
        RandomExtensions::RandomDependOnProbability({commonRatio, rareRatio, epicRatio, legendRatio});
    const auto rarity = static_cast<Rarity>(rarityIndex);
    UnitClass unitClass = isBaseOnCamp ? MainModel::GetRandomUnitUnlocked(rarity) : UnitClass::Null;
    // Null from the camp draw falls back to the rarity draw, so isLimited counts only here.
    if (unitClass == UnitClass::Null) unitClass = UnitRarityData::GetRandomUnitClassByRarity(rarity, isLimited);

    // Index 2 drawn from the row of the rolled rarity becomes level 3, as rows start at level 1.
    // Without a row for that rarity the fixed level stays, and a level of 0 or less is raised to
    // 1.
    int rolledLevel = level;
    if (isRandomLevel && levelProbs && static_cast<std::size_t>(rarityIndex) < levelProbs->size())
        rolledLevel = RandomExtensions::RandomDependOnProbability((*levelProbs)[static_cast<std::size_t>(rarityIndex)]) + 1;
    if (rolledLevel <= 0) rolledLevel = 1;

    info = MainModel::unitSystem.Find(unitClass, rolledLevel);
    return info;
}

RewardConfig::RewardConfig(std::string_view rewardStr, const std::array<float, 4>& probs,
                           std::shared_ptr<const RandomTroop::LevelProbs> levelProbs) {
    if (rewardStr != "troop") {
        Log::Error("Reward config constructor invalid");
        return;
    }
    randomTroop = RandomTroop(probs, std::move(levelProbs));
}

RewardConfig RewardConfig::Copy() const {
    RewardConfig copy = *this;
    if (copy.randomTroop) copy.randomTroop = randomTroop->Unrolled();
    return copy;
}

RewardConfig RewardConfig::ParseString(std::string_view rewardStr) {
    RewardConfig reward;
    // "500-gold" sets gold to 500. "Archer-3" has "3" in second place, so the whole text is kept
    // as the troop, without a table lookup here.
    const auto parts = Split(rewardStr, '-');
    if (parts.size() < 2) {
        Log::Error("Reward config constructor invalid");
        return reward;
    }
    if (parts[1] == "gold" || parts[1] == "diamond") {
        int amount = 0;
        if (!ParseInt(parts[0], amount)) {
            Log::Error("Reward config constructor invalid: \"" + std::string(rewardStr) + "\" has no whole amount");
            return reward;
        }
        (parts[1] == "gold" ? reward.gold : reward.diamond) = amount;
    } else {
        reward.troop = std::string(rewardStr);
    }
    return reward;
}

RewardConfig RewardConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    RewardConfig reward;
    reader.Read(object, "troop", reward.troop);
    reader.Read(object, "gold", reward.gold);
    reader.Read(object, "diamond", reward.diamond);
    const auto random = object.is_object() ? object.find("randomTroop") : object.end();
    const bool hasRandom = object.is_object() && random != object.end() && reader.ExpectObject(*random, "\"randomTroop\"");
    // An absent or refused entry is read as an empty object, so randomTroop exists even on a plain
    // gold reward.
    reward.randomTroop = RandomTroop::FromJson(hasRandom ? *random : nlohmann::json::object(), reader);
    return reward;
}

// Rewards read from JSON carry a randomTroop even when they pay gold, so it must be tested last;
// earlier, it would hide the gold and diamonds.
RewardType RewardConfig::type() const {
    if (!troop.empty()) return RewardType::Troop;
    if (gold > 0) return RewardType::Gold;
    if (diamond > 0) return RewardType::Diamond;
    if (randomTroop) return RewardType::RandomTroop;
    Log::Error("Reward type is invalid");
    return RewardType::Gold;
}

// For a gold reward read from JSON this is the NotRolled placeholder, not null, so unitLevel gives
// the placeholder's level.
UnitGroupInfo* RewardConfig::unitInfo() const {
    if (!troop.empty()) return MainModel::unitSystem.Find(troop);
    if (randomTroop) return randomTroop->info;
    return nullptr;
}

UnitClass RewardConfig::unitClass() const {
    const UnitGroupInfo* info = unitInfo();
    return info ? info->unitClass : UnitClass::Null;
}

int RewardConfig::unitLevel() const {
    const UnitGroupInfo* info = unitInfo();
    return info ? info->level : 0;
}

RewardMissionConfig RewardMissionConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    RewardMissionConfig reward;
    static_cast<RewardConfig&>(reward) = RewardConfig::FromJson(object, reader);
    reader.ReadWithin(object, "quantity", 1, RewardMissionConfig::kMostQuantity, reward.quantity);
    return reward;
}

// "1-Archer-3" gives stock 1 and the lookup text "Archer-3"; any other number of parts leaves an
// empty offer.
ItemOfferConfig::ItemOfferConfig(std::string_view text) {
    const auto parts = Split(text, '-');
    int stock = 0;
    if (parts.size() != 3 || !ParseInt(parts[0], stock)) {
        Log::Error("Format String Offer Config is invalid");
        return;
    }
    // An offer of a troop the table lacks is no offer: nothing in stock. Its stored text
    // is written back as it was.
    unitInfo = MainModel::unitSystem.Find(parts[1] + "-" + parts[2]);
    instock = unitInfo ? stock : 0;
    if (!unitInfo) storedText = text;
}

std::string ItemOfferConfig::ToString() const {
    // The stored text still holds the original stock, while instock was set to 0.
    if (!unitInfo && !storedText.empty()) return storedText;
    return std::to_string(instock) + "-" + (unitInfo ? unitInfo->ToString() : std::string());
}

}  // namespace korvane
