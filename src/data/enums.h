/*
 * Defines the game's shared enums, their text conversions and the list of real troop classes. The
 * numeric values matter: enums.cpp uses them as positions in its name tables, so an enum with a
 * ToString or parse function must start at 0 and have no gaps.
 */
#pragma once

#include <optional>
#include <string_view>

namespace korvane {

// A new class needs a name at the same index in enums.cpp and an entry in kAllUnitClasses;
// TroopFileName then expects four templates for it unless the class is singled out there.
enum class UnitClass {
    Null = 0, SwordMan = 1, Archer = 2, IronGuard = 3, Orc = 4, Ninja = 5,
    Boomer = 6, Pikeman = 7, Shotgun = 8, Gandalf = 9, Viking = 10,
};
enum class UnitType { Null = 0, Sword = 1, Bow = 2, Shield = 3, Dark = 4, Light = 5 };
enum class Team { Player = 0, Bot = 1 };
// Has no zero member, so a value-initialised FaceDirection matches neither side.
enum class FaceDirection { Left = -1, Right = 1 };
enum class UnitState { Idle = 0, Moving = 1, Attack = 2, Dead = 3, Stun = 4 };
enum class CurrencyUnit { Gold = 0, Diamond = 1 };
enum class UnitPackState { EnoughMoney = 0, LackMoney = 1, WatchAds = 2, Lock = 3 };
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class RewardType { Gold = 0, Diamond = 1, Troop = 2, RandomTroop = 3 };
enum class BattleResult { None = 0, Win = 1, Lose = 2 };
enum class DailyRewardState { Pass = 0, Current = 1, Next = 2, Void = 3 };
enum class SpecialChestType { Novice = 0, Adept = 1 };
enum class FeatureType {
    Camp = 0, Spin = 1, Barrack = 2, Extra3Slots = 3, Extra6Slots = 4,
    Shop = 5, LevelInfo = 6, DailyReward = 7, Mission = 8,
};
// Values follow from the order, so inserting a member shifts those after it; the name table must
// change at the same place.
enum class PopupType {
    Setting, LevelInfo, RecruitCamp, Barrack, Shop, Pause, Win, Lose, Cheat, UnlockFeature,
    UnlockUnit, VIPReward, MysteryChest, Congratulation, Spin, DailyReward, Mission, Treasure, FlashTroop,
};

// Every troop class that can hold a troop, in value order.
inline constexpr UnitClass kAllUnitClasses[] = {
    UnitClass::SwordMan, UnitClass::Archer, UnitClass::IronGuard, UnitClass::Orc, UnitClass::Ninja,
    UnitClass::Boomer, UnitClass::Pikeman, UnitClass::Shotgun, UnitClass::Gandalf, UnitClass::Viking,
};

// Member names, the text form used wherever a value is stored or looked up.
std::string_view ToString(UnitClass value);
std::string_view ToString(FeatureType value);
std::string_view ToString(PopupType value);
std::string_view ToString(Rarity value);
// Exact, case-sensitive member name; nothing for any other text.
std::optional<UnitClass> ParseUnitClass(std::string_view name);
std::optional<Rarity> ParseRarity(std::string_view name);
// "Gold" or "Diamond".
std::optional<CurrencyUnit> ParseCurrencyUnit(std::string_view name);

}  // namespace korvane
