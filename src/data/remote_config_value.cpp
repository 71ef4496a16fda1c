/*
 * Orders the features by unlock level and turns comma-separated texts into lists and a
 * class-to-level map. Both feature getters rebuild the same sorted pairs from the current fields
 * on each call, so their results match index by index as long as no level changes in between. The
 * text parsers return early on blank input, and a bad troop entry costs only itself, not the rest
 * of the text.
 */
#include "data/remote_config_value.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "data/prefs_extension.h"
#include "engine/log.h"

namespace korvane {
namespace {

// With Camp and Shop at 5, Spin at 3 and the rest higher, the first pass swaps Spin with Camp and
// gives Spin, Shop, Camp: equal levels can change places.
std::vector<std::pair<std::int64_t, FeatureType>> SortedFeatures(const RemoteConfigValue& v) {
    std::vector<std::pair<std::int64_t, FeatureType>> features = {
        {v.levelUnlockFeatureCamp, FeatureType::Camp},
        {v.levelUnlockFeatureShop, FeatureType::Shop},
        {v.levelUnlockFeatureSpin, FeatureType::Spin},
        {v.levelUnlockFeatureDailyReward, FeatureType::DailyReward},
        {v.levelUnlockFeatureMission, FeatureType::Mission},
        {v.levelUnlockFeature3SlotsExtra, FeatureType::Extra3Slots},
        {v.levelUnlockFeature6SlotsExtra, FeatureType::Extra6Slots},
    };
    // The designers' tables rely on this exact exchange sort, ties included.
    for (std::size_t i = 0; i + 1 < features.size(); ++i)
        for (std::size_t j = i + 1; j < features.size(); ++j)
            if (features[j].first < features[i].first) std::swap(features[i], features[j]);
    return features;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<FeatureType> RemoteConfigValue::listFeature() const {
    std::vector<FeatureType> list;
    for (const auto& [level, feature] : SortedFeatures(*this)) list.push_back(feature);
    return list;
}

std::vector<std::int64_t> RemoteConfigValue::levelsUnlockFeature() const {
    std::vector<std::int64_t> levels;
    for (const auto& [level, feature] : SortedFeatures(*this)) levels.push_back(level);
    return levels;
}

std::vector<std::string> RemoteConfigValue::ParseList(std::string_view value) {
    if (Trim(value).empty()) return {};
    return Split(value, ',');
}

// Adds to the map without clearing it, so a name kept by an earlier call also wins. "Orc-5,orc-9"
// leaves orc at 5.
void RemoteConfigValue::ParseLevelUnlockTroops(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return;
    for (const std::string& entry : Split(value, ',')) {
        const auto parts = Split(entry, '-');
        int level = 0;
        if (parts.size() < 2 || !ParseInt(parts[1], level)) {
            Log::Error(std::string(LogMarker::Designer) + " LEVEL_UNLOCK_TROOPS entry \"" + entry +
                       "\" is not class-level; it is left out");
            continue;
        }
        std::string name = parts[0];
        // tolower is undefined for negative char values, hence the unsigned char parameter.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!levelUnlockTroops.emplace(name, level).second)
            Log::Error(std::string(LogMarker::Designer) + " LEVEL_UNLOCK_TROOPS names \"" + name +
                       "\" twice; the first level is kept");
    }
}

}  // namespace korvane
