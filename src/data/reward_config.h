#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "data/unit_group_info.h"

namespace korvane {

class JsonReader;

// The roll of a random troop: a rarity by its ratio, a class of that rarity, and a fixed
// or rolled level.
struct RandomTroop {
    using LevelProbs = std::vector<std::vector<float>>;

    float commonRatio = 0.0f;
    float rareRatio = 0.0f;
    float epicRatio = 0.0f;
    float legendRatio = 0.0f;
    int level = 1;
    bool isRandomLevel = false;
    // Per rarity, the probabilities of levels 1, 2, 3, ...; shared between copies.
    std::shared_ptr<const LevelProbs> levelProbs;
    // The troop of the last roll; NotRolled() for a troop read from a file, null when
    // built in code and never rolled.
    UnitGroupInfo* info = nullptr;

    RandomTroop() = default;
    RandomTroop(const std::array<float, 4>& probs, int fixedLevel);
    RandomTroop(const std::array<float, 4>& probs, std::shared_ptr<const LevelProbs> probsByRarity);
    // The same odds, not rolled yet: every separate copy of a reward rolls its own troop.
    RandomTroop Unrolled() const;

    static RandomTroop FromJson(const nlohmann::json& object, JsonReader& reader);
    // The placeholder record of a troop not rolled yet: class Null, level 1.
    static UnitGroupInfo* NotRolled();
    bool HasRolled() const { return info && info->unitClass != UnitClass::Null; }

    // Rolls a troop, keeps it in info and returns it (null when the table lacks it).
    UnitGroupInfo* Generate(bool isLimited, bool isBaseOnCamp);
};

// Gold, diamonds, a fixed troop or a random troop.
struct RewardConfig {
    std::string troop;
    int gold = 0;
    int diamond = 0;
    std::optional<RandomTroop> randomTroop;

    RewardConfig() = default;
    // A separate reward with the same amounts and odds, its random troop not rolled yet.
    // (Plain copies are the same reward, roll included: the one shown is the one paid.)
    RewardConfig Copy() const;
    // A random-troop reward: rewardStr must be "troop".
    RewardConfig(std::string_view rewardStr, const std::array<float, 4>& probs,
                 std::shared_ptr<const RandomTroop::LevelProbs> levelProbs);

    // "500-gold", "200-diamond", "Archer-3".
    static RewardConfig ParseString(std::string_view rewardStr);
    // Reads a reward object; its random troop is always present afterwards.
    static RewardConfig FromJson(const nlohmann::json& object, JsonReader& reader);

    RewardType type() const;
    // The fixed troop, or the random troop's last roll.
    UnitGroupInfo* unitInfo() const;
    UnitClass unitClass() const;
    int unitLevel() const;
};

// A pass reward: a reward paid quantity times (1 to kMostQuantity; another is refused).
struct RewardMissionConfig : RewardConfig {
    static constexpr int kMostQuantity = 100;
    int quantity = 1;

    static RewardMissionConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

// A troop offer with its stock; text form "1-Archer-3".
struct ItemOfferConfig {
    int instock = 0;
    UnitGroupInfo* unitInfo = nullptr;
    // A stored offer whose troop this content lacks, written back as it was.
    std::string storedText;

    ItemOfferConfig() = default;
    ItemOfferConfig(int stock, UnitGroupInfo* info) : instock(stock), unitInfo(info) {}
    explicit ItemOfferConfig(std::string_view text);

    std::string ToString() const;
};

}  // namespace korvane
