#include <charconv>
#include <limits>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/time_manager.h"
#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/preference_store.h"

namespace korvane {

using K = GameConstant;

int MainModel::level = 0;
std::vector<std::string> MainModel::activeSlots;
std::vector<UnitGroupInfo*> MainModel::campData;
std::vector<UnitGroupInfo*> MainModel::barrackData;
int MainModel::totalGold = K::DEFAULT_GOLD;
int MainModel::totalDiamond = 0;
bool MainModel::isFirstTimeOpenUnitPack = true;
bool MainModel::isFirstTimeOpenBarrack = true;
bool MainModel::isFirstTimeOpenGame = true;
bool MainModel::isFirstTimeShowSkill = true;
int MainModel::attendanceDay = 0;
bool MainModel::checkedIn = false;
std::optional<std::vector<ItemOfferConfig>> MainModel::listItemOffer;
int MainModel::keyCount = 0;
int MainModel::freeCountSpecialChest = 0;
int MainModel::freeCountShopGold = 0;
int MainModel::freeCountShopDiamond = 0;
int MainModel::soundState = 1;
int MainModel::musicState = 1;
int MainModel::vibraState = 1;
int MainModel::featureUnlockId = 0;
bool MainModel::isUnlockBarrack = false;
TextIntMap MainModel::unitsUnlocked;
std::int64_t MainModel::lastTimeAccess = 0;
int MainModel::timeRemainSpin = 0;
int MainModel::lastDayOpenShopOffer = 0;
int MainModel::nTimeGetRewardWithoutWatchAdsInDay = 0;
int MainModel::nConsecutiveLoseTime = 0;
bool MainModel::isPickUpKey = false;
int MainModel::timeRemainSaleOffGold = 0;
int MainModel::timeRemainSaleOffDiamond = 0;
int MainModel::lastDayAccess = 1;
int MainModel::currentDay = 1;
int MainModel::timeElapsedOffline = 0;

namespace {

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Sunday midnight that starts the week of a date.
std::int64_t WeekStart(DateTime date) {
    return date.Date().AddDays(-static_cast<int>(date.DayOfTheWeek())).Ticks();
}

// A stored troop entry: the old class name "Orge" becomes "Orc". An entry that names no
// troop of the table (a damaged or hand-edited store) is logged and read as nothing.
UnitGroupInfo* StoredTroop(std::string entry, std::string_view where) {
    for (std::size_t at = entry.find("Orge"); at != std::string::npos; at = entry.find("Orge", at + 3))
        entry.replace(at, 4, "Orc");
    UnitGroupInfo* record = MainModel::unitSystem.TryFind(entry);
    if (!record)
        Log::Error(std::string(LogMarker::Dev) + " stored " + std::string(where) + " entry \"" + entry +
                   "\" names no troop; it is read as empty");
    return record;
}

std::vector<std::string> TroopTexts(const std::vector<UnitGroupInfo*>& troops) {
    std::vector<std::string> texts;
    for (const UnitGroupInfo* troop : troops) texts.push_back(troop ? troop->ToString() : std::string());
    return texts;
}

int SaleTimerAtLoad(std::string_view key, std::int64_t minutes) {
    const std::int64_t full = minutes * 60;
    const std::int64_t left = PrefsExtension::GetInt(key, ClampToInt(full)) - static_cast<std::int64_t>(MainModel::timeElapsedOffline);
    return ClampToInt(left < 0 ? 0 : left);
}

int SaleTimerToSave(int loaded, int runSeconds) {
    const std::int64_t left = static_cast<std::int64_t>(loaded) - runSeconds;
    return ClampToInt(left < 0 ? 0 : left);
}

}  // namespace

bool MainModel::isFirstAccessInDay() { return currentDay != lastDayAccess; }

bool MainModel::isFirstAccessInWeek() {
    if (currentDay - lastDayAccess > 6) return true;
    const DateTime now = Clock::Current().Now();
    if (lastDayAccess < 1 || lastDayAccess > DateTime::DaysInMonth(now.Year(), now.Month())) {
        // The stored day is no day of this month, so it cannot be placed in this month's
        // weeks; the time of the last save tells which week it was.
        Log::Info(std::string(LogMarker::Dev) + " stored day " + std::to_string(lastDayAccess) +
                  " is not a day of this month; the week is decided from the last save time");
        return lastTimeAccess <= 0 || WeekStart(DateTime::FromTicks(lastTimeAccess)) != WeekStart(now);
    }
    const auto today = DateTime::FromCivil(now.Year(), now.Month(), currentDay).DayOfTheWeek();
    const auto stored = DateTime::FromCivil(now.Year(), now.Month(), lastDayAccess).DayOfTheWeek();
    return static_cast<int>(today) < static_cast<int>(stored);
}

void MainModel::LoadCamp() {
    campData.clear();
    for (const std::string& entry : PrefsExtension::GetListString(K::PLAYER_PREF_CAMP, K::DEFAULT_CAMP))
        campData.push_back(entry.empty() ? nullptr : StoredTroop(entry, "camp"));
    // A damaged camp text of another length still gives the grid its fifteen positions;
    // troops past the last position wait in the barrack instead of being lost.
    if (campData.size() != static_cast<std::size_t>(K::MAX_SLOT_COUNT)) {
        Log::Error(std::string(LogMarker::Dev) + " stored camp has " + std::to_string(campData.size()) +
                   " positions; it is fitted to " + std::to_string(K::MAX_SLOT_COUNT));
        for (std::size_t i = static_cast<std::size_t>(K::MAX_SLOT_COUNT); i < campData.size(); ++i)
            if (campData[i]) barrackData.push_back(campData[i]);
        campData.resize(static_cast<std::size_t>(K::MAX_SLOT_COUNT), nullptr);
    }
}

void MainModel::LoadBarrack() {
    barrackData.clear();
    for (const std::string& entry : PrefsExtension::GetListString(K::PLAYER_PREF_BARRACK, ""))
        if (!entry.empty())
            if (UnitGroupInfo* troop = StoredTroop(entry, "barrack")) barrackData.push_back(troop);
}

void MainModel::LoadListItemOffer() {
    const auto entries = PrefsExtension::GetListString(K::PLAYER_PREF_LIST_ITEM_OFFER, "");
    if (entries.empty() || entries.front().empty() || lastDayOpenShopOffer != Clock::Current().Now().DayOfYear()) {
        listItemOffer.reset();
        return;
    }
    listItemOffer.emplace();
    for (const std::string& entry : entries) listItemOffer->emplace_back(entry);
}

void MainModel::LoadTimeRemainSaleOff() {
    timeRemainSaleOffGold = SaleTimerAtLoad(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD, remoteConfigValue.timeSaleOffGold);
    timeRemainSaleOffDiamond =
        SaleTimerAtLoad(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND, remoteConfigValue.timeSaleOffDiamond);
    if (isFirstAccessInDay()) {
        timeRemainSaleOffGold = ClampToInt(remoteConfigValue.timeSaleOffGold * 60);
        timeRemainSaleOffDiamond = ClampToInt(remoteConfigValue.timeSaleOffDiamond * 60);
    }
}

void MainModel::LoadGame() {
    const DateTime now = Clock::Current().Now();
    lastDayAccess = PrefsExtension::GetInt(K::PLAYER_PREF_LAST_DAY_ACCESS, 1);
    currentDay = now.Day();

    const std::string ticks = PrefsExtension::GetString(K::PLAYER_PREF_LAST_TIME_ACCESS, "0");
    const auto [ptr, error] = std::from_chars(ticks.data(), ticks.data() + ticks.size(), lastTimeAccess);
    if (error != std::errc{} || ptr != ticks.data() + ticks.size()) {
        Log::Error(std::string(LogMarker::Dev) + " stored last-time-access \"" + ticks + "\" is not a time; read as never");
        lastTimeAccess = 0;
    }
    timeElapsedOffline = ClampToInt(static_cast<std::int64_t>(now.SecondsSince(DateTime::FromTicks(lastTimeAccess))));

    timeRemainSpin = PrefsExtension::GetInt(K::PLAYER_PREF_TIME_REMAIN_SPIN, 0);
    lastDayOpenShopOffer = PrefsExtension::GetInt(K::PLAYER_PREF_LAST_DAY_OPEN_SHOP_OFFER, 0);
    level = PrefsExtension::GetInt(K::PLAYER_PREF_MAP_LEVEL, 0);
    activeSlots = PrefsExtension::GetListString(K::PLAYER_PREF_EXTRA_SLOTS, K::DEFAULT_ACTIVE_SLOTS);

    LoadBarrack();
    LoadCamp();  // after the barrack, which takes troops of an overlong camp text

    totalGold = PrefsExtension::GetInt(K::PLAYER_PREF_USER_COIN, K::DEFAULT_GOLD);
    totalDiamond = PrefsExtension::GetInt(K::PLAYER_PREF_USER_DIAMOND, 0);

    isFirstTimeOpenUnitPack = PrefsExtension::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_UNIT_PACK, true);
    isFirstTimeOpenBarrack = PrefsExtension::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_BARRACK, true);
    isFirstTimeOpenGame = PrefsExtension::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_GAME, true);
    isFirstTimeShowSkill = PrefsExtension::GetBool(K::PLAYER_PREF_IS_FIRST_TIME_SHOW_SKILL, true);

    attendanceDay = PrefsExtension::GetInt(K::PLAYER_PREF_ATTENDANCE_DAY, 0);
    if (attendanceDay > 6) attendanceDay = 0;

    LoadListItemOffer();

    keyCount = PrefsExtension::GetInt(K::PLAYER_PREF_KEY_COUNT, 0);
    freeCountSpecialChest = PrefsExtension::GetInt(K::PLAYER_PREF_FREE_COUNT_SPECIAL_CHEST, 0);
    freeCountShopGold = PrefsExtension::GetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_GOLD, 0);
    freeCountShopDiamond = PrefsExtension::GetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_DIAMOND, 0);
    if (isFirstAccessInDay()) freeCountSpecialChest = freeCountShopGold = freeCountShopDiamond = 0;

    soundState = PrefsExtension::GetInt(K::PLAYER_PREF_SOUND, 1);
    musicState = PrefsExtension::GetInt(K::PLAYER_PREF_MUSIC, 1);
    vibraState = PrefsExtension::GetInt(K::PLAYER_PREF_VIBRA, 1);

    featureUnlockId = PrefsExtension::GetInt(K::PLAYER_PREF_FEATURE_UNLOCK, 0);
    isUnlockBarrack = PrefsExtension::GetBool(K::PLAYER_PREF_UNLOCK_BARRACK, false);
    unitsUnlocked = PrefsExtension::GetDictionary(K::PLAYER_PREF_UNITS_UNLOCKED, K::DEFAULT_UNITS_UNLOCKED);

    nTimeGetRewardWithoutWatchAdsInDay =
        isFirstAccessInDay() ? 0 : PrefsExtension::GetInt(K::PLAYER_PREF_COUNT_TIME_GET_REWARD_WITHOUT_WATCH_ADS_IN_DAY, 0);
    checkedIn = isFirstAccessInDay() ? false : PrefsExtension::GetBool(K::PLAYER_PREF_CHECKED_IN, false);
    nConsecutiveLoseTime = PrefsExtension::GetInt(K::PLAYER_PREF_N_CONSECUTIVE_LOSE_TIME, 0);

    MissionManager::LoadData();

    isPickUpKey = PrefsExtension::GetBool(K::PLAYER_PREF_IS_PICK_UP_KEY, false);
    LoadTimeRemainSaleOff();
}

void MainModel::SaveCamp() { PrefsExtension::SetListString(K::PLAYER_PREF_CAMP, TroopTexts(campData)); }

void MainModel::SaveBarrack() { PrefsExtension::SetListString(K::PLAYER_PREF_BARRACK, TroopTexts(barrackData)); }

void MainModel::SaveListItemOffer() {
    if (!listItemOffer) return;
    std::vector<std::string> texts;
    for (const ItemOfferConfig& offer : *listItemOffer) texts.push_back(offer.ToString());
    PrefsExtension::SetListString(K::PLAYER_PREF_LIST_ITEM_OFFER, texts);
}

void MainModel::SaveGame() {
    // One transaction: a crash leaves the previous save or this one, never a mix.
    PreferenceStore::Batch batch(PrefsExtension::Store());

    PrefsExtension::SetInt(K::PLAYER_PREF_LAST_DAY_ACCESS, currentDay);
    PrefsExtension::SetString(K::PLAYER_PREF_LAST_TIME_ACCESS, std::to_string(Clock::Current().Now().Ticks()));
    PrefsExtension::SetInt(K::PLAYER_PREF_TIME_REMAIN_SPIN, timeRemainSpin);
    PrefsExtension::SetInt(K::PLAYER_PREF_LAST_DAY_OPEN_SHOP_OFFER, lastDayOpenShopOffer);
    PrefsExtension::SetInt(K::PLAYER_PREF_MAP_LEVEL, level);
    PrefsExtension::SetListString(K::PLAYER_PREF_EXTRA_SLOTS, activeSlots);
    SaveCamp();
    SaveBarrack();
    PrefsExtension::SetInt(K::PLAYER_PREF_USER_COIN, totalGold);
    PrefsExtension::SetInt(K::PLAYER_PREF_USER_DIAMOND, totalDiamond);
    PrefsExtension::SetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_UNIT_PACK, isFirstTimeOpenUnitPack);
    PrefsExtension::SetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_BARRACK, isFirstTimeOpenBarrack);
    PrefsExtension::SetBool(K::PLAYER_PREF_IS_FIRST_TIME_SHOW_SKILL, isFirstTimeShowSkill);
    PrefsExtension::SetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_GAME, false);
    PrefsExtension::SetInt(K::PLAYER_PREF_ATTENDANCE_DAY, attendanceDay);
    PrefsExtension::SetBool(K::PLAYER_PREF_CHECKED_IN, checkedIn);
    SaveListItemOffer();
    PrefsExtension::SetInt(K::PLAYER_PREF_KEY_COUNT, keyCount);
    PrefsExtension::SetInt(K::PLAYER_PREF_FREE_COUNT_SPECIAL_CHEST, freeCountSpecialChest);
    PrefsExtension::SetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_GOLD, freeCountShopGold);
    PrefsExtension::SetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_DIAMOND, freeCountShopDiamond);
    PrefsExtension::SetInt(K::PLAYER_PREF_SOUND, soundState);
    PrefsExtension::SetInt(K::PLAYER_PREF_MUSIC, musicState);
    PrefsExtension::SetInt(K::PLAYER_PREF_VIBRA, vibraState);
    PrefsExtension::SetInt(K::PLAYER_PREF_FEATURE_UNLOCK, featureUnlockId);
    PrefsExtension::SetBool(K::PLAYER_PREF_UNLOCK_BARRACK, isUnlockBarrack);
    PrefsExtension::SetDictionary(K::PLAYER_PREF_UNITS_UNLOCKED, unitsUnlocked);
    PrefsExtension::SetInt(K::PLAYER_PREF_COUNT_TIME_GET_REWARD_WITHOUT_WATCH_ADS_IN_DAY, nTimeGetRewardWithoutWatchAdsInDay);
    PrefsExtension::SetInt(K::PLAYER_PREF_N_CONSECUTIVE_LOSE_TIME, nConsecutiveLoseTime);
    MissionManager::SaveData();
    PrefsExtension::SetBool(K::PLAYER_PREF_IS_PICK_UP_KEY, isPickUpKey);

    const TimeManager* time = TimeManager::InstanceIfExists();
    const int runSeconds = time ? time->timeElapsed() : 0;
    PrefsExtension::SetInt(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD, SaleTimerToSave(timeRemainSaleOffGold, runSeconds));
    PrefsExtension::SetInt(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND,
                           SaleTimerToSave(timeRemainSaleOffDiamond, runSeconds));
    batch.Commit();
}

}  // namespace korvane
