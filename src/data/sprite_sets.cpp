#include "data/sprite_sets.h"

#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"

namespace korvane {
namespace {

// Reads the named fields of a sprite-set file; a missing file or field keeps "".
void ReadSet(const Content& content, const char* name,
             std::initializer_list<std::pair<const char*, std::string*>> fields) {
    const std::string path = std::string("sprite-sets/") + name;
    const auto json = content.ReadJson(path);
    if (!json) return;
    JsonReader reader(content.FileOf(path).string());
    if (!reader.ExpectObject(*json, "the sprite set")) return;
    for (const auto& [field, value] : fields) reader.Read(*json, field, *value);
}

}  // namespace

ButtonSpriteSource ButtonSpriteSource::Load(const Content& content) {
    ButtonSpriteSource s;
    ReadSet(content, "button-sprite-source",
            {{"disable", &s.disable}, {"enableGreen", &s.enableGreen}, {"enableRed", &s.enableRed},
             {"enabledPink", &s.enabledPink}, {"enableBlue", &s.enableBlue}, {"missionDisable", &s.missionDisable},
             {"missionEnable", &s.missionEnable}});
    return s;
}

FeatureIconSource FeatureIconSource::Load(const Content& content) {
    FeatureIconSource s;
    ReadSet(content, "feature-icon-source",
            {{"spin", &s.spin}, {"barrack", &s.barrack}, {"camp", &s.camp}, {"extraSpace", &s.extraSpace},
             {"shop", &s.shop}, {"dailyReward", &s.dailyReward}, {"mission", &s.mission}});
    return s;
}

RewardIconSource RewardIconSource::Load(const Content& content) {
    RewardIconSource s;
    ReadSet(content, "reward-icon-source",
            {{"gold", &s.gold}, {"diamond", &s.diamond}, {"commonTroop", &s.commonTroop}, {"rareTroop", &s.rareTroop},
             {"epicTroop", &s.epicTroop}});
    return s;
}

}  // namespace korvane
