// Plays a model sequence on a fresh profile and saves it (play DIR), or loads the profile
// in a new process and checks it matches what was saved (check DIR).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/unit_rarity_data.h"
#include "engine/content.h"
#include "engine/date_time.h"
#include "engine/preference_store.h"
#include "engine/random.h"

namespace korvane {
namespace {

// Troops are written as text because their addresses mean nothing in another process. An empty
// position becomes "-", so a troop that moved to another position changes the line.
std::string Troops(const std::vector<UnitGroupInfo*>& troops) {
    std::vector<std::string> texts;
    for (const UnitGroupInfo* t : troops) texts.push_back(t ? t->ToString() : "-");
    return PrefsExtension::JoinList(texts);
}

// Every stored field of the profile and the missions, one per line.
std::string Dump() {
    // The result is compared as one string, and the flags and free counts are printed without
    // separators. Both modes use this function, so after a change to the format a folder has to be
    // played again before it is checked.
    std::ostringstream out;
    out << "level " << MainModel::level << "\ncamp " << Troops(MainModel::campData) << "\nbarrack "
        << Troops(MainModel::barrackData) << "\nslots " << PrefsExtension::JoinList(MainModel::activeSlots) << "\ngold "
        << MainModel::totalGold << "\ndiamond " << MainModel::totalDiamond << "\nflags "
        << MainModel::isFirstTimeOpenUnitPack << MainModel::isFirstTimeOpenBarrack << MainModel::isFirstTimeShowSkill
        << "\nattendance " << MainModel::attendanceDay << " " << MainModel::checkedIn << "\nkeys " << MainModel::keyCount
        << " " << MainModel::isPickUpKey << "\nfree " << MainModel::freeCountSpecialChest << MainModel::freeCountShopGold
        << MainModel::freeCountShopDiamond << "\nsettings " << MainModel::musicState << MainModel::soundState
        << MainModel::vibraState << "\nfeatures " << MainModel::featureUnlockId << " " << MainModel::isUnlockBarrack
        << "\nunits " << PrefsExtension::JoinDictionary(MainModel::unitsUnlocked) << "\nspin " << MainModel::timeRemainSpin
        << "\nbonus " << MainModel::nTimeGetRewardWithoutWatchAdsInDay << "\nlosses " << MainModel::nConsecutiveLoseTime
        << "\nmission " << MissionManager::missionLevel << " " << MissionManager::missionExp << "\nfree-received "
        << PrefsExtension::JoinList(MissionManager::missionRewardFreeReceived) << "\ngolden-received "
        << PrefsExtension::JoinList(MissionManager::missionRewardGoldenReceived) << "\ndaily "
        << PrefsExtension::JoinDictionary(MissionManager::missionDailyStats) << " / "
        << PrefsExtension::JoinList(MissionManager::missionDailyClaimed) << "\nweekly "
        << PrefsExtension::JoinDictionary(MissionManager::missionWeeklyStats) << " / "
        << PrefsExtension::JoinList(MissionManager::missionWeeklyClaimed) << "\nvip " << MissionManager::isClaimVip
        << "\nsale " << MainModel::timeRemainSaleOffGold << " " << MainModel::timeRemainSaleOffDiamond << "\n";
    return out.str();
}

// Skips closed positions as well as taken ones. When none is free it returns the size of campData,
// an index past the last position. Play's filling loop ends only because that size is not below
// MAX_SLOT_COUNT.
int FirstFreeActiveSlot() {
    for (int i = 0; i < GameConstant::MAX_SLOT_COUNT; ++i)
        if (MainModel::IsActiveSlot(i) && !MainModel::campData[static_cast<std::size_t>(i)]) return i;
    return static_cast<int>(MainModel::campData.size());
}

// Pays, counts the mission and then places the troop. With a full camp the index lies past the
// last position, and UpdateCampData sends the troop to the barrack.
void Recruit(UnitClass unitClass, int level) {
    MainModel::SpendMoney(GameConstant::PRICE_UNIT_PACK_COMMON, 0);
    MissionManager::DoMission(GameConstant::MISSION_KEY_RECRUIT, 1);
    MainModel::UpdateCampData(FirstFreeActiveSlot(), unitClass, level);
    UnitGroupInfo* troop = MainModel::unitSystem.Find(unitClass, level);
    // Recruiting the same class and level again, as Play does with Archer 1, finds nothing new and
    // skips the unlock.
    if (MainModel::IsNewUnitLevel(unitClass, level)) MainModel::UnlockNewUnitLevel(*troop);
}

void WinLevel() {
    MainModel::ResetCountLoseTime();
    MainModel::ResetPickUpKey();
    MainModel::UnlockNewLevel();
    UnitRarityData::Update();
    MainModel::GainMoney(GameConstant::DEFAULT_REWARD_GOLD_WIN, 0);
    MissionManager::DoMission(GameConstant::MISSION_KEY_PLAY, 1);
    // A loop, because one level may open more than one feature.
    while (MainModel::IsLevelUnLockFeature()) {
        const auto features = MainModel::remoteConfigValue.listFeature();
        // Read before UnlockNewFeature, while featureUnlockId is still the index of the feature
        // being opened.
        const FeatureType feature = features[static_cast<std::size_t>(MainModel::featureUnlockId)];
        MainModel::UnlockNewFeature();
        if (feature == FeatureType::Extra3Slots || feature == FeatureType::Extra6Slots) MainModel::AddNewSpaces();
    }
}

// The order matters: the gold comes before the recruits that spend it, and the wins open positions
// before the camp is filled. The aim is to leave many fields at values a new profile would not
// have, so that a field lost in the save shows up in the check.
void Play() {
    MainModel::GainMoney(20000, 0);
    for (int i = 0; i < 6; ++i) WinLevel();
    // Comes after the wins, since each WinLevel resets the lose streak and would wipe it out.
    MainModel::IncreaseCountLoseTime();
    Recruit(UnitClass::Archer, 1);
    Recruit(UnitClass::Archer, 1);
    // Relies on the two recruits having landed on positions 1 and 2, the first free ones, so
    // position 0 has to be taken in a new profile.
    MainModel::UpdateCampData(1, 2, true);  // the two archers merge
    MissionManager::DoMission(GameConstant::MISSION_KEY_MERGE, 1);
    MainModel::AddKey();
    while (FirstFreeActiveSlot() < GameConstant::MAX_SLOT_COUNT) Recruit(UnitClass::Pikeman, 2);
    Recruit(UnitClass::Orc, 3);  // the camp is full: into the barrack
    // The second Orc-3 gives MergeAllBarrack below a matching pair to work on.
    Recruit(UnitClass::Orc, 3);
    MainModel::UnlockFeatureBarrack();
    MainModel::SetFeatureUnlockId(-1);
    MainModel::UnlockNewFeature();
    MainModel::MergeAllBarrack();
    MainModel::GainMoney(0, 120);
    MissionManager::ClaimMissionReward(2, "daily", 700);
    MissionManager::ClaimMissionReward(3, "weekly", 400);
    MissionManager::ClaimFreePassReward(1);
    MissionManager::ClaimVIPReward();
    MainModel::CheckIn();
    MainModel::UpdateSettingOption(0, 1, 1);
    MainModel::IsShowx4RewardAds(5);
    MainModel::SetTimeRemainSpin(240);
}

}  // namespace
}  // namespace korvane

// Exits with 0 when the run succeeds, 1 when the reloaded profile differs and 2 on wrong
// arguments.
int main(int argc, char** argv) {
    using namespace korvane;
    if (argc != 3 || (std::string(argv[1]) != "play" && std::string(argv[1]) != "check")) {
        std::cerr << "usage: profile_roundtrip play|check DIR\n";
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path dir = argv[2];
    // Deletes everything in DIR, so play starts without an old profile. The check run has to leave
    // the folder alone, as it holds the store and expected.txt.
    if (mode == "play") std::filesystem::remove_all(dir);

    // Both runs use the same fixed time, so the check sees no time pass between save and load that
    // could change the timers or the daily fields.
    ManualClock clock(DateTime::FromCivil(2026, 12, 16, 12, 0, 0));
    ScopedClock scoped(clock);
    Random::Shared().Seed(42);
    PreferenceStore store(dir / "profile.db");
    PrefsExtension::Use(&store);
    const Content content(std::filesystem::path(KORVANE_TEST_SOURCE_DIR) / "content");
    // Has to come before LoadGame, which looks up stored troops in the unit table; with an empty
    // table they would all count as unknown and load as empty positions.
    MainModel::LoadUnitConfig(content);
    MainModel::LoadGame();
    UnitRarityData::Init();
    MainModel::LoadChestConfig(content);
    MainModel::LoadMissionConfig(content);

    if (mode == "play") {
        Play();
        MainModel::SaveGame();
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the process exits.
        std::ofstream(dir / "expected.txt") << Dump();
        std::cout << Dump();
        return 0;
    }
    // If expected.txt is missing, the expected text stays empty and the comparison below fails,
    // since the dump is not empty.
    std::ifstream in(dir / "expected.txt");
    std::stringstream expected;
    expected << in.rdbuf();
    const std::string actual = Dump();
    if (actual == expected.str() && !actual.empty()) {
        std::cout << "profile reloaded in a new process matches the save\n";
        return 0;
    }
    std::cerr << "profile differs after reload\n--- saved\n" << expected.str() << "--- loaded\n" << actual;
    return 1;
}
