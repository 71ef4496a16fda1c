/*
 * Loads the player profile from the preference store into MainModel's static fields and writes it
 * back. LoadGame runs LoadProfile, then uses the tally of refused values to keep the profile, copy
 * it first, or start a new one. Loading order matters: the day and offline time come before the
 * daily resets and sale timers, and the open positions and barrack before the camp is put right.
 * Troop entries that cannot be resolved are carried beside the live lists as text, so saving does
 * not lose them. SaveGame gathers the fields into one batch.
 */
#include <algorithm>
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
// Positions as decimal text, such as "3"; IsActiveSlot compares the text, so the spelling must
// match std::to_string.
std::vector<std::string> MainModel::activeSlots;
// The index is the grid position and null is an empty one, so entries must not be erased to remove
// a troop.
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
// No value means there is no offer list for today; SaveListItemOffer then leaves the stored text
// alone.
std::optional<std::vector<ItemOfferConfig>> MainModel::listItemOffer;
int MainModel::keyCount = 0;
int MainModel::freeCountSpecialChest = 0;
int MainModel::freeCountShopGold = 0;
int MainModel::freeCountShopDiamond = 0;
int MainModel::soundState = 1;
int MainModel::musicState = 1;
int MainModel::vibraState = 1;
// Compared with indexes in the remote list of unlock levels; -1 makes UnlockNewFeature read the id
// back from the store.
int MainModel::featureUnlockId = 0;
bool MainModel::isUnlockBarrack = false;
TextIntMap MainModel::unitsUnlocked;
std::int64_t MainModel::lastTimeAccess = 0;
int MainModel::timeRemainSpin = 0;
int MainModel::lastDayOpenShopOffer = 0;
int MainModel::nTimeGetRewardWithoutWatchAdsInDay = 0;
int MainModel::nConsecutiveLoseTime = 0;
bool MainModel::isPickUpKey = false;
// Seconds left as of loading. It is not counted down during the run; SaveGame subtracts the run
// time instead.
int MainModel::timeRemainSaleOffGold = 0;
int MainModel::timeRemainSaleOffDiamond = 0;
// Runs parallel to campData: the stored text of an entry that could not be resolved, or an empty
// string.
std::vector<std::string> MainModel::unknownCampEntries;
std::vector<std::string> MainModel::unknownBarrackEntries;
// A day of the month, not a running day count, which is why the week check needs more than a
// subtraction.
int MainModel::lastDayAccess = 1;
int MainModel::currentDay = 1;
// Seconds between the last save and this load, limited to the range of int.
int MainModel::timeElapsedOffline = 0;

namespace {

int ClampToInt(std::int64_t value) {
    // The limits are tested before the cast, so 3,000,000,000 becomes 2,147,483,647 instead of
    // wrapping to a negative number.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Sunday midnight that starts the week of a date.
std::int64_t WeekStart(DateTime date) {
    // Sunday counts as 0, so a Wednesday goes back three days; two dates are in the same week when
    // their results are equal.
    return date.Date().AddDays(-static_cast<int>(date.DayOfTheWeek())).Ticks();
}

constexpr int kIntMax = std::numeric_limits<int>::max();
// 9999-12-31 23:59:59, the last moment ticks can name.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A stored troop entry: the old class name "Orge" becomes "Orc". An entry that names no
// troop of this content (a class or level it lacks, a hand-edited store) is logged and
// gives nothing; the caller keeps the entry as it was.
UnitGroupInfo* StoredTroop(std::string entry, std::string_view where) {
    // The text is copied before the renaming so that the log shows what the store really holds.
    const std::string stored = entry;
    // The search resumes three characters on, just past the "Orc" written there.
    for (std::size_t at = entry.find("Orge"); at != std::string::npos; at = entry.find("Orge", at + 3))
        entry.replace(at, 4, "Orc");
    UnitGroupInfo* record = MainModel::unitSystem.TryFind(entry);
    if (!record)
        Log::Error(std::string(LogMarker::Dev) + " stored " + std::string(where) + " entry \"" + stored +
                   "\" names no troop of this content; it stays in the store as it is and out of play");
    return record;
}

// Camp positions in decimal, each once; the nine first opened are always there.
std::vector<std::string> ActiveSlotsAtLoad() {
    const auto stored = PrefsExtension::GetListString(K::PLAYER_PREF_EXTRA_SLOTS, K::DEFAULT_ACTIVE_SLOTS);
    std::vector<std::string> slots;
    for (const std::string& entry : stored) {
        int position = -1;
        // The last test refuses spellings such as "03", which may parse to 3 but would never equal
        // the text IsActiveSlot looks for.
        const bool valid = ParseInt(entry, position) && position >= 0 && position < K::MAX_SLOT_COUNT &&
                           std::to_string(position) == entry;
        if (valid && std::find(slots.begin(), slots.end(), entry) == slots.end()) slots.push_back(entry);
    }
    // AddNewSpaces acts only on sizes of exactly 9 and 12, so a missing first position would also
    // upset later growth of the grid.
    for (const std::string& first : PrefsExtension::SplitList(K::DEFAULT_ACTIVE_SLOTS))
        if (std::find(slots.begin(), slots.end(), first) == slots.end())
            slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(slots.size(), 9)), first);
    // Compares whole lists, so dropped duplicates and bad entries are reported as well as added
    // positions.
    if (slots != stored)
        Log::Error(std::string(LogMarker::Dev) + " stored open camp positions \"" + PrefsExtension::JoinList(stored) +
                   "\" are mended to \"" + PrefsExtension::JoinList(slots) + "\"");
    return slots;
}

// A troop on a position that is not open waits in the barrack.
void MoveTroopsOffClosedPositions() {
    // Indexes both camp lists up to MAX_SLOT_COUNT, so LoadCamp must have fitted them to that
    // length, and activeSlots must be loaded.
    for (int i = 0; i < K::MAX_SLOT_COUNT; ++i) {
        if (MainModel::IsActiveSlot(i)) continue;
        auto& troop = MainModel::campData[static_cast<std::size_t>(i)];
        auto& unknown = MainModel::unknownCampEntries[static_cast<std::size_t>(i)];
        if (!troop && unknown.empty()) continue;
        Log::Error(std::string(LogMarker::Dev) + " stored camp has a troop on closed position " + std::to_string(i) +
                   "; it goes to the barrack");
        if (troop) MainModel::barrackData.push_back(troop);
        // An entry that cannot be resolved moves too, as text, and so goes out with the barrack at
        // the next save.
        if (!unknown.empty()) MainModel::unknownBarrackEntries.push_back(unknown);
        troop = nullptr;
        unknown.clear();
    }
}

std::vector<std::string> TroopTexts(const std::vector<UnitGroupInfo*>& troops) {
    std::vector<std::string> texts;
    // A null troop gives an empty text instead of being skipped, which keeps each camp entry at
    // its own position.
    for (const UnitGroupInfo* troop : troops) texts.push_back(troop ? troop->ToString() : std::string());
    return texts;
}

// A remote sale length in minutes, as seconds.
int SaleSeconds(std::int64_t minutes) { return ClampToInt(std::clamp<std::int64_t>(minutes, 0, kIntMax) * 60); }

// With nothing stored, the timer starts from the full sale length. Time offline then counts
// against it: 600 seconds stored and 250 away leave 350, while 900 away leave 0. The subtraction
// is done in 64 bits because a clock set back makes the offline time negative, and the result
// could then exceed an int.
int SaleTimerAtLoad(std::string_view key, std::int64_t minutes) {
    const std::int64_t left = PrefsExtension::GetInt(key, SaleSeconds(minutes), 0, kIntMax) -
                              static_cast<std::int64_t>(MainModel::timeElapsedOffline);
    return ClampToInt(left < 0 ? 0 : left);
}

// Starts from the value at loading each time, so repeated saves do not subtract the same seconds
// twice: with 600 loaded, a save at 100 seconds stores 500 and one at 250 stores 350.
int SaleTimerToSave(int loaded, int runSeconds) {
    const std::int64_t left = static_cast<std::int64_t>(loaded) - runSeconds;
    return ClampToInt(left < 0 ? 0 : left);
}

}  // namespace

// Gives the same answer for the whole run, because SaveGame stores currentDay but leaves
// lastDayAccess in memory unchanged.
bool MainModel::isFirstAccessInDay() { return currentDay != lastDayAccess; }

bool MainModel::isFirstAccessInWeek() {
    // Days more than six apart in one month cannot share a week, even when the weekday has moved
    // forward.
    if (currentDay - lastDayAccess > 6) return true;
    const DateTime now = Clock::Current().Now();
    // A stored 31 in a month of 30 days ends here, before FromCivil would be asked to build a date
    // that does not exist.
    if (lastDayAccess < 1 || lastDayAccess > DateTime::DaysInMonth(now.Year(), now.Month())) {
        // The stored day is no day of this month, so it cannot be placed in this month's
        // weeks; the time of the last save tells which week it was.
        Log::Info(std::string(LogMarker::Dev) + " stored day " + std::to_string(lastDayAccess) +
                  " is not a day of this month; the week is decided from the last save time");
        // A time of 0 means no usable save time, which counts as a first access.
        return lastTimeAccess <= 0 || WeekStart(DateTime::FromTicks(lastTimeAccess)) != WeekStart(now);
    }
    const auto today = DateTime::FromCivil(now.Year(), now.Month(), currentDay).DayOfTheWeek();
    const auto stored = DateTime::FromCivil(now.Year(), now.Month(), lastDayAccess).DayOfTheWeek();
    // Within six days, an earlier weekday means a Sunday has passed: stored Friday (5) and today
    // Monday (1) is a new week, stored Monday and today Friday is not.
    return static_cast<int>(today) < static_cast<int>(stored);
}

// Adds surplus troops to the barrack lists without clearing them, so LoadBarrack, which does clear
// them, has to run first.
void MainModel::LoadCamp() {
    campData.clear();
    unknownCampEntries.clear();
    for (const std::string& entry : PrefsExtension::GetListString(K::PLAYER_PREF_CAMP, K::DEFAULT_CAMP)) {
        // Empty entries become null instead of being dropped, since dropping one would shift every
        // later troop by a position.
        UnitGroupInfo* troop = entry.empty() ? nullptr : StoredTroop(entry, "camp");
        campData.push_back(troop);
        // Pushed for every entry, so both lists keep the same length and index.
        unknownCampEntries.push_back(troop ? std::string() : entry);
    }
    // A damaged camp text of another length still gives the grid its fifteen positions;
    // troops past the last position wait in the barrack instead of being lost.
    const auto positions = static_cast<std::size_t>(K::MAX_SLOT_COUNT);
    if (campData.size() != positions) {
        Log::Error(std::string(LogMarker::Dev) + " stored camp has " + std::to_string(campData.size()) +
                   " positions; it is fitted to " + std::to_string(K::MAX_SLOT_COUNT));
        for (std::size_t i = positions; i < campData.size(); ++i) {
            if (campData[i]) barrackData.push_back(campData[i]);
            if (!unknownCampEntries[i].empty()) unknownBarrackEntries.push_back(unknownCampEntries[i]);
        }
        // Also fills a camp text that is too short with empty positions.
        campData.resize(positions, nullptr);
        unknownCampEntries.resize(positions);
    }
}

void MainModel::LoadBarrack() {
    barrackData.clear();
    unknownBarrackEntries.clear();
    for (const std::string& entry : PrefsExtension::GetListString(K::PLAYER_PREF_BARRACK, "")) {
        // The barrack has no fixed positions, so an empty entry can be dropped here, unlike in the
        // camp.
        if (entry.empty()) continue;
        if (UnitGroupInfo* troop = StoredTroop(entry, "barrack"))
            barrackData.push_back(troop);
        else
            unknownBarrackEntries.push_back(entry);
    }
}

void MainModel::LoadListItemOffer() {
    const auto entries = PrefsExtension::GetListString(K::PLAYER_PREF_LIST_ITEM_OFFER, "");
    // Offers last for one calendar day. lastDayOpenShopOffer must already be loaded, or the
    // comparison would use the value from before.
    if (entries.empty() || entries.front().empty() || lastDayOpenShopOffer != Clock::Current().Now().DayOfYear()) {
        listItemOffer.reset();
        return;
    }
    listItemOffer.emplace();
    for (const std::string& entry : entries) listItemOffer->emplace_back(entry);
}

// Needs timeElapsedOffline and both day fields to be set. The first access of a day replaces
// whatever was left with the full length from the remote configuration.
void MainModel::LoadTimeRemainSaleOff() {
    timeRemainSaleOffGold = SaleTimerAtLoad(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD, remoteConfigValue.timeSaleOffGold);
    timeRemainSaleOffDiamond =
        SaleTimerAtLoad(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND, remoteConfigValue.timeSaleOffDiamond);
    if (isFirstAccessInDay()) {
        timeRemainSaleOffGold = SaleSeconds(remoteConfigValue.timeSaleOffGold);
        timeRemainSaleOffDiamond = SaleSeconds(remoteConfigValue.timeSaleOffDiamond);
    }
}

namespace {

void LoadProfile() {
    using M = MainModel;
    using P = PrefsExtension;
    const DateTime now = Clock::Current().Now();
    // Read before everything else because isFirstAccessInDay, used several times below, compares
    // these two days.
    M::lastDayAccess = P::GetInt(K::PLAYER_PREF_LAST_DAY_ACCESS, 1);
    M::currentDay = now.Day();

    const std::string ticks = P::GetString(K::PLAYER_PREF_LAST_TIME_ACCESS, "0");
    // The end pointer is checked as well, since from_chars accepts a leading number: "12x" would
    // otherwise be read as 12.
    const auto [ptr, error] = std::from_chars(ticks.data(), ticks.data() + ticks.size(), M::lastTimeAccess);
    if (error != std::errc{} || ptr != ticks.data() + ticks.size() || M::lastTimeAccess < 0 ||
        M::lastTimeAccess > kMaxTicks) {
        Log::Error(std::string(LogMarker::Dev) + " stored last-time-access \"" + ticks + "\" is not a time; read as never");
        // Set explicitly because a failed from_chars leaves its target unchanged, and on a second
        // load that could be an old value.
        M::lastTimeAccess = 0;
    }
    // With no save time the count starts from tick 0, some two thousand years back, and ClampToInt
    // brings it down to the largest int.
    M::timeElapsedOffline = ClampToInt(static_cast<std::int64_t>(now.SecondsSince(DateTime::FromTicks(M::lastTimeAccess))));

    M::timeRemainSpin = P::GetInt(K::PLAYER_PREF_TIME_REMAIN_SPIN, 0, 0, kIntMax);
    // The upper bound of 366 allows for the last day of a leap year.
    M::lastDayOpenShopOffer = P::GetInt(K::PLAYER_PREF_LAST_DAY_OPEN_SHOP_OFFER, 0, 0, 366);
    M::level = P::GetInt(K::PLAYER_PREF_MAP_LEVEL, 0, 0, K::MAX_MAP_LEVEL);
    M::activeSlots = ActiveSlotsAtLoad();

    M::LoadBarrack();
    M::LoadCamp();  // after the barrack, which takes troops of an overlong camp text
    // Runs once open positions, barrack and camp are all in place, since it reads the first and
    // moves troops between the others.
    MoveTroopsOffClosedPositions();

    M::totalGold = P::GetInt(K::PLAYER_PREF_USER_COIN, K::DEFAULT_GOLD, 0, kIntMax);
    M::totalDiamond = P::GetInt(K::PLAYER_PREF_USER_DIAMOND, 0, 0, kIntMax);

    M::isFirstTimeOpenUnitPack = P::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_UNIT_PACK, true);
    M::isFirstTimeOpenBarrack = P::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_BARRACK, true);
    M::isFirstTimeOpenGame = P::GetBool(K::PLAYER_PREF_FIRST_TIME_OPEN_GAME, true);
    M::isFirstTimeShowSkill = P::GetBool(K::PLAYER_PREF_IS_FIRST_TIME_SHOW_SKILL, true);

    // A day past the cycle starts it again.
    M::attendanceDay = P::GetInt(K::PLAYER_PREF_ATTENDANCE_DAY, 0);
    if (M::attendanceDay > K::MAX_DAILY_GIFT_COUNT - 1 || M::attendanceDay < 0) M::attendanceDay = 0;

    M::LoadListItemOffer();

    M::keyCount = P::GetInt(K::PLAYER_PREF_KEY_COUNT, 0, 0, K::MAX_KEY_COUNT);
    M::freeCountSpecialChest = P::GetInt(K::PLAYER_PREF_FREE_COUNT_SPECIAL_CHEST, 0, 0, kIntMax);
    M::freeCountShopGold = P::GetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_GOLD, 0, 0, kIntMax);
    M::freeCountShopDiamond = P::GetInt(K::PLAYER_PREF_FREE_COUNT_SHOP_DIAMOND, 0, 0, kIntMax);
    // Free claims are counted per day; the stored numbers are dropped on the first access of a new
    // one.
    if (M::isFirstAccessInDay()) M::freeCountSpecialChest = M::freeCountShopGold = M::freeCountShopDiamond = 0;

    M::soundState = P::GetInt(K::PLAYER_PREF_SOUND, 1, 0, 1);
    M::musicState = P::GetInt(K::PLAYER_PREF_MUSIC, 1, 0, 1);
    M::vibraState = P::GetInt(K::PLAYER_PREF_VIBRA, 1, 0, 1);

    // The lower bound is -1, not 0, because -1 has a meaning of its own in UnlockNewFeature.
    M::featureUnlockId = P::GetInt(K::PLAYER_PREF_FEATURE_UNLOCK, 0, -1, kIntMax);
    M::isUnlockBarrack = P::GetBool(K::PLAYER_PREF_UNLOCK_BARRACK, false);
    M::unitsUnlocked = P::GetDictionary(K::PLAYER_PREF_UNITS_UNLOCKED, K::DEFAULT_UNITS_UNLOCKED);

    M::nTimeGetRewardWithoutWatchAdsInDay =
        M::isFirstAccessInDay() ? 0 : P::GetInt(K::PLAYER_PREF_COUNT_TIME_GET_REWARD_WITHOUT_WATCH_ADS_IN_DAY, 0, 0, kIntMax);
    M::checkedIn = M::isFirstAccessInDay() ? false : P::GetBool(K::PLAYER_PREF_CHECKED_IN, false);
    M::nConsecutiveLoseTime = P::GetInt(K::PLAYER_PREF_N_CONSECUTIVE_LOSE_TIME, 0, 0, kIntMax);

    MissionManager::LoadData();

    M::isPickUpKey = P::GetBool(K::PLAYER_PREF_IS_PICK_UP_KEY, false);
    M::LoadTimeRemainSaleOff();
}

// Most values of a store that came from elsewhere, or was damaged in a way SQLite cannot
// see, mean nothing; playing it would overwrite it with defaults at the next save.
bool MostlyUnusable(const PrefsExtension::Tally& tally) { return tally.present >= 3 && tally.refused * 2 > tally.present; }

}  // namespace

void MainModel::LoadGame() {
    // The tally must count this load alone, because the decision below compares refused values
    // with those present.
    PrefsExtension::ResetTally();
    LoadProfile();
    const PrefsExtension::Tally tally = PrefsExtension::ReadTally();
    // More than half must be refused, out of at least three: 2 of 3 starts a new profile, 2 of 4
    // does not, and neither does 2 of 2.
    if (MostlyUnusable(tally)) {
        Log::Error(std::string(LogMarker::Dev) + " " + std::to_string(tally.refused) + " of " +
                   std::to_string(tally.present) + " stored values are unusable; the profile is set aside and a new one starts");
        PrefsExtension::Store().StartAfresh("unusable");
        PrefsExtension::ResetTally();
        // Every field is assigned again, so nothing read from the profile set aside stays in
        // memory.
        LoadProfile();
    } else if (tally.refused > 0) {
        // The next save writes sound values over the refused ones; keep them for a look.
        if (const auto copy = PrefsExtension::Store().KeepCopy("before-repair"))
            Log::Error(std::string(LogMarker::Dev) + " the profile as stored is kept as " + copy->string());
    }
}

void MainModel::SaveCamp() {
    std::vector<std::string> texts = TroopTexts(campData);
    // An unresolved entry returns to its position only while that is still empty; otherwise
    // SaveBarrack writes it, so each one is stored exactly once per save.
    for (std::size_t i = 0; i < texts.size() && i < unknownCampEntries.size(); ++i)
        if (!campData[i]) texts[i] = unknownCampEntries[i];
    PrefsExtension::SetListString(K::PLAYER_PREF_CAMP, texts);
}

void MainModel::SaveBarrack() {
    std::vector<std::string> texts = TroopTexts(barrackData);
    // These go after the live troops, so the stored order can differ from the order that was
    // loaded.
    texts.insert(texts.end(), unknownBarrackEntries.begin(), unknownBarrackEntries.end());
    // An unknown camp entry whose position a troop took waits with the barrack's.
    for (std::size_t i = 0; i < campData.size() && i < unknownCampEntries.size(); ++i)
        if (campData[i] && !unknownCampEntries[i].empty()) texts.push_back(unknownCampEntries[i]);
    PrefsExtension::SetListString(K::PLAYER_PREF_BARRACK, texts);
}

void MainModel::SaveListItemOffer() {
    // Without a list the old text remains stored, and LoadListItemOffer decides by the day whether
    // it still counts.
    if (!listItemOffer) return;
    std::vector<std::string> texts;
    for (const ItemOfferConfig& offer : *listItemOffer) texts.push_back(offer.ToString());
    PrefsExtension::SetListString(K::PLAYER_PREF_LIST_ITEM_OFFER, texts);
}

bool MainModel::SaveGame() {
    // One transaction: a crash leaves the previous save or this one, never a mix.
    PreferenceStore::Batch batch(PrefsExtension::Store());

    // Today becomes the next run's lastDayAccess.
    PrefsExtension::SetInt(K::PLAYER_PREF_LAST_DAY_ACCESS, currentDay);
    // The clock is read anew at each save, so offline time is measured from the last save and not
    // from the start of the run.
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
    // Always stored as false, while the field keeps its loaded value; the first run therefore
    // counts as first until the game is loaded again.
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
    // Without a TimeManager no run time is known, and the timers are stored as they were loaded.
    const int runSeconds = time ? time->timeElapsed() : 0;
    PrefsExtension::SetInt(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD, SaleTimerToSave(timeRemainSaleOffGold, runSeconds));
    PrefsExtension::SetInt(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND,
                           SaleTimerToSave(timeRemainSaleOffDiamond, runSeconds));
    // The caller gets the result of the commit and should not take the save as done before
    // checking it.
    return batch.Commit();
}

}  // namespace korvane
