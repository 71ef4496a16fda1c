/*
 * Brings tuning values into the game: Awake sets built-in defaults, Start launches a fetch from
 * the optional source, and after a set number of frames the result is activated and copied into
 * MainModel::remoteConfigValue. The copy happens even when nothing was fetched, so the defaults
 * then apply. SetSource and SetContent fill static slots that this path reads later, so both
 * belong before the component starts.
 */
#include "data/remote_config.h"

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/unit_rarity_data.h"
#include "engine/log.h"
#include "services/remote_values.h"

namespace korvane {
namespace {

std::optional<std::filesystem::path>& Source() {
    static std::optional<std::filesystem::path> source;
    return source;
}

// Not owned; the content has to stay alive until the level replacements are parsed.
const Content*& LevelContent() {
    static const Content* content = nullptr;
    return content;
}

// Lists the levels whose army is replaced; a listed 12 takes its file suffix from LEVEL_TEST_12.
constexpr std::string_view kLevelTestList = "LEVEL_TEST_LIST";
// Ranges of the published numbers, wide enough for any tuning ("never": a level far out)
// and narrow enough that the game's sums on them stay in range.
constexpr std::int64_t kMaxLevelValue = 1'000'000'000;
constexpr std::int64_t kMaxMinutes = 10'000'000;  // about 19 years
constexpr std::string_view kLevelTestPrefix = "LEVEL_TEST_";

}  // namespace

RemoteConfig::RemoteConfig() : service_(std::make_shared<RemoteValues>()) {}

void RemoteConfig::SetSource(std::optional<std::filesystem::path> file) { Source() = std::move(file); }

void RemoteConfig::SetContent(const Content* content) { LevelContent() = content; }

void RemoteConfig::Awake() {
    Singleton<RemoteConfig>::Awake();
    // The base Awake can leave this object destroyed, and then it must not go on to set defaults.
    if (Object().IsDestroyed()) return;
    SetDefault();
}

void RemoteConfig::Start() { StartRoutine(FetchDataAsync()); }

// Each key that ParseData reads by name has a value here, in the type its getter asks for: whole
// numbers for GetLong, 2.0 for GetDouble, a bool for GetBool and text for the lists.
void RemoteConfig::SetDefault() {
    using V = RemoteValues::Value;
    std::vector<std::pair<std::string, V>> defaults = {
        {"LEVEL_SHOW_REWARD_X4", std::int64_t{0}},
        {"LEVEL_UNLOCK_FEATURE_CAMP", std::int64_t{1}},
        {"LEVEL_UNLOCK_FEATURE_SPIN", std::int64_t{5}},
        {"LEVEL_UNLOCK_FEATURE_3_SLOTS_EXTRA", std::int64_t{30}},
        {"LEVEL_UNLOCK_FEATURE_6_SLOTS_EXTRA", std::int64_t{80}},
        {"LEVEL_UNLOCK_FEATURE_SHOP", std::int64_t{2}},
        {"LEVEL_UNLOCK_FEATURE_DAILY_REWARD", std::int64_t{3}},
        {"LEVEL_UNLOCK_FEATURE_MISSION", std::int64_t{10}},
        {"LEVEL_UNLOCK_UNIT_PACK_RARE", std::int64_t{15}},
        {"LEVEL_WIN_SHOW_MYSTERY_CHEST", std::string()},
        {"LEVEL_LOSE_SHOW_MYSTERY_CHEST", std::string()},
        {"COUNT_CONSECUTIVE_LOSE_LEVELS_SHOW_MYSTERY_CHEST", std::int64_t{0}},
        {"TIME_RESET_SPIN", std::int64_t{5}},
        {"SHOW_BANNER", true},
        {std::string(kLevelTestList), std::string()},
    };
    // Levels 2 to 100 point at their own number, so a listed level with no published replacement
    // resolves to the suffix of that same level. The value is text because it is appended to a
    // file name prefix.
    for (int level = 2; level <= 100; ++level)
        defaults.emplace_back(std::string(kLevelTestPrefix) + std::to_string(level), std::to_string(level));
    defaults.insert(defaults.end(), {
                                        {"TIME_DELAY_SHOW_BUTTON_X", 2.0},
                                        {"LEVEL_UNLOCK_TROOPS", std::string()},
                                        {"TIME_LIMIT_SHOW_FLASH_TROOP", std::int64_t{120}},
                                        {"TIME_SALE_OFF_GOLD", std::int64_t{720}},
                                        {"TIME_SALE_OFF_DIAMOND", std::int64_t{720}},
                                    });
    service_->SetDefaults(defaults);
}

Routine RemoteConfig::FetchDataAsync() {
    service_->FetchAsync(Source());
    // Lets the game run kFetchFrames frames before the result is needed. WaitForFetch is a plain
    // call and not awaited, so activation and parsing follow in the same frame.
    for (int frame = 0; frame < kFetchFrames; ++frame) co_await WaitFrame{};
    service_->WaitForFetch();
    FetchComplete();
}

void RemoteConfig::FetchComplete() {
    // A false result is not an error: ParseData still runs and parsed_ is set either way.
    if (!service_->Activate()) Log::Info("remote values: nothing fetched; playing with the built-in values");
    ParseData();
}

void RemoteConfig::ParseLevelReplacements() {
    const Content* content = LevelContent();
    for (const std::string& entry : RemoteConfigValue::ParseList(service_->GetString(kLevelTestList))) {
        int level = 0;
        if (!ParseInt(entry, level)) {
            Log::Error(std::string(LogMarker::Designer) + " LEVEL_TEST_LIST entry \"" + entry +
                       "\" is not a level number; it is left out");
            continue;
        }
        // The key uses the entry as written and not the parsed level, so "012" means level 12 but
        // looks up LEVEL_TEST_012.
        const std::string key = std::string(kLevelTestPrefix) + entry;
        if (!service_->Has(key)) {
            Log::Error(std::string(LogMarker::Designer) + " LEVEL_TEST_LIST names level " + entry + " but " + key +
                       " has no value; the level keeps its army");
            continue;
        }
        // Leaves the whole loop, since the remaining entries would lack content too. Testing it
        // this late means the message appears only when a usable entry needs the content.
        if (!content) {
            Log::Error(std::string(LogMarker::Dev) + " no content to load replacement armies from");
            return;
        }
        MainModel::levelConfig.SetLevelSourceFile(
            level, std::string(GameConstant::PREFIX_FILE_LEVEL_CONFIG) + service_->GetString(key), *content);
    }
}

void RemoteConfig::ParseData() {
    RemoteValues& s = *service_;
    RemoteConfigValue& v = MainModel::remoteConfigValue;
    // Whole numbers are requested with a range starting at 0, minutes against kMaxMinutes and
    // levels and counts against kMaxLevelValue.
    v.levelShowRewardx4 = s.GetLong("LEVEL_SHOW_REWARD_X4", 0, kMaxLevelValue);
    v.levelUnlockFeatureCamp = s.GetLong("LEVEL_UNLOCK_FEATURE_CAMP", 0, kMaxLevelValue);
    v.levelUnlockFeatureSpin = s.GetLong("LEVEL_UNLOCK_FEATURE_SPIN", 0, kMaxLevelValue);
    v.levelUnlockFeature3SlotsExtra = s.GetLong("LEVEL_UNLOCK_FEATURE_3_SLOTS_EXTRA", 0, kMaxLevelValue);
    v.levelUnlockFeature6SlotsExtra = s.GetLong("LEVEL_UNLOCK_FEATURE_6_SLOTS_EXTRA", 0, kMaxLevelValue);
    v.levelUnlockFeatureShop = s.GetLong("LEVEL_UNLOCK_FEATURE_SHOP", 0, kMaxLevelValue);
    v.levelUnlockFeatureDailyReward = s.GetLong("LEVEL_UNLOCK_FEATURE_DAILY_REWARD", 0, kMaxLevelValue);
    v.levelUnlockFeatureMission = s.GetLong("LEVEL_UNLOCK_FEATURE_MISSION", 0, kMaxLevelValue);
    v.levelUnlockUnitPackRare = s.GetLong("LEVEL_UNLOCK_UNIT_PACK_RARE", 0, kMaxLevelValue);
    v.winLevelsShowMysteryChest = RemoteConfigValue::ParseList(s.GetString("LEVEL_WIN_SHOW_MYSTERY_CHEST"));
    v.loseLevelsShowMysteryChest = RemoteConfigValue::ParseList(s.GetString("LEVEL_LOSE_SHOW_MYSTERY_CHEST"));
    v.countConsecutiveLoseLevelsShowMysteryChest =
        s.GetLong("COUNT_CONSECUTIVE_LOSE_LEVELS_SHOW_MYSTERY_CHEST", 0, kMaxLevelValue);
    v.timeResetSpin = s.GetLong("TIME_RESET_SPIN", 0, kMaxMinutes);
    v.isShowBanner = s.GetBool("SHOW_BANNER");
    ParseLevelReplacements();
    v.timeDelayShowButtonX = s.GetDouble("TIME_DELAY_SHOW_BUTTON_X");
    // Emptied first so that entries from an earlier parse do not carry over.
    v.levelUnlockTroops.clear();
    v.ParseLevelUnlockTroops(s.GetString("LEVEL_UNLOCK_TROOPS"));
    UnitRarityData::Load();
    v.timeLimitShowFlashTroop = s.GetLong("TIME_LIMIT_SHOW_FLASH_TROOP", 0, kMaxMinutes);
    v.timeSaleOffGold = s.GetLong("TIME_SALE_OFF_GOLD", 0, kMaxMinutes);
    v.timeSaleOffDiamond = s.GetLong("TIME_SALE_OFF_DIAMOND", 0, kMaxMinutes);
    // Set last, so code that finds it true also finds the fields above filled in.
    parsed_ = true;
}

}  // namespace korvane
