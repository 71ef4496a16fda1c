/*
 * Converts enum values to text and back through one name table per enum, in which a name's index
 * is the enum's numeric value. NameIn indexes a table and ParseIn searches it, so a new enumerator
 * needs its name at the matching position, or the conversions give the wrong member.
 */
#include "data/enums.h"

#include <array>

namespace korvane {
namespace {

constexpr std::array<std::string_view, 11> kUnitClassNames = {
    "Null", "SwordMan", "Archer", "IronGuard", "Orc", "Ninja", "Boomer", "Pikeman", "Shotgun", "Gandalf", "Viking",
};
constexpr std::array<std::string_view, 9> kFeatureNames = {
    "Camp", "Spin", "Barrack", "Extra3Slots", "Extra6Slots", "Shop", "LevelInfo", "DailyReward", "Mission",
};
// PopupType has no written values, so the order here must follow its declaration: "Pause" is at
// index 5, as PopupType::Pause is 5.
constexpr std::array<std::string_view, 19> kPopupNames = {
    "Setting", "LevelInfo", "RecruitCamp", "Barrack", "Shop", "Pause", "Win", "Lose", "Cheat", "UnlockFeature",
    "UnlockUnit", "VIPReward", "MysteryChest", "Congratulation", "Spin", "DailyReward", "Mission", "Treasure",
    "FlashTroop",
};
constexpr std::array<std::string_view, 4> kRarityNames = {"Common", "Rare", "Epic", "Legendary"};

template <std::size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
    // A negative value becomes a huge index, so the single bound check below covers both ends and
    // yields empty text.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

}  // namespace

std::string_view ToString(UnitClass value) { return NameIn(kUnitClassNames, value); }
std::string_view ToString(FeatureType value) { return NameIn(kFeatureNames, value); }
std::string_view ToString(PopupType value) { return NameIn(kPopupNames, value); }
std::string_view ToString(Rarity value) { return NameIn(kRarityNames, value); }

namespace {

template <class E, std::size_t N>
std::optional<E> ParseIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

constexpr std::array<std::string_view, 2> kCurrencyNames = {"Gold", "Diamond"};

}  // namespace

// "Null" is in the table, so it parses to UnitClass::Null and not to nothing; callers that need a
// real troop must test for both.
std::optional<UnitClass> ParseUnitClass(std::string_view name) { return ParseIn<UnitClass>(kUnitClassNames, name); }
std::optional<Rarity> ParseRarity(std::string_view name) { return ParseIn<Rarity>(kRarityNames, name); }
std::optional<CurrencyUnit> ParseCurrencyUnit(std::string_view name) {
    return ParseIn<CurrencyUnit>(kCurrencyNames, name);
}

}  // namespace korvane
