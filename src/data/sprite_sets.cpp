/*
 * Fills picture sets from JSON files and hands out picture names by index. Each Load starts from
 * an empty set and passes ReadSet pairs of field name and target pointer; ReadSet writes straight
 * into that set, so an absent file or field costs picture names, not the load. The list accessors
 * turn a level, type, class or rarity into an index and go through At, which checks it against the
 * list.
 */
#include "data/sprite_sets.h"

#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace korvane {
namespace {

// Reads the named fields of a sprite-set file; a missing file or field keeps its empty value.
template <class Value>
void ReadSet(const Content& content, const char* name, std::initializer_list<std::pair<const char*, Value*>> fields) {
    const std::string path = std::string("sprite-sets/") + name;
    const auto json = content.ReadJson(path);
    if (!json) return;
    JsonReader reader(content.FileOf(path).string());
    if (!reader.ExpectObject(*json, "the sprite set")) return;
    for (const auto& [field, value] : fields) reader.Read(*json, field, *value);
}

// Takes a signed index so that level 0, which becomes -1, is caught instead of wrapping to a huge
// unsigned value. The empty result is static because a reference to a local would dangle.
const std::string& At(const std::vector<std::string>& list, long index, const char* what) {
    static const std::string none;
    if (index >= 0 && index < static_cast<long>(list.size())) return list[static_cast<std::size_t>(index)];
    Log::Error(std::string(LogMarker::Designer) + " the sprite set has no " + what + " picture " + std::to_string(index));
    return none;
}

}  // namespace

ButtonSpriteSource ButtonSpriteSource::Load(const Content& content) {
    ButtonSpriteSource s;
    // Value is spelled out because it cannot be deduced from nested braces.
    ReadSet<std::string>(content, "button-sprite-source",
            {{"disable", &s.disable}, {"enableGreen", &s.enableGreen}, {"enableRed", &s.enableRed},
             {"enabledPink", &s.enabledPink}, {"enableBlue", &s.enableBlue}, {"missionDisable", &s.missionDisable},
             {"missionEnable", &s.missionEnable}});
    return s;
}

FeatureIconSource FeatureIconSource::Load(const Content& content) {
    FeatureIconSource s;
    ReadSet<std::string>(content, "feature-icon-source",
            {{"spin", &s.spin}, {"barrack", &s.barrack}, {"camp", &s.camp}, {"extraSpace", &s.extraSpace},
             {"shop", &s.shop}, {"dailyReward", &s.dailyReward}, {"mission", &s.mission}});
    return s;
}

MissionBgSource MissionBgSource::Load(const Content& content) {
    MissionBgSource s;
    ReadSet<std::string>(content, "mission-bg-source",
                         {{"inProgress", &s.inProgress}, {"completed", &s.completed}, {"claimed", &s.claimed}});
    return s;
}

const std::string& UnitLevelIconSource::Icon(int level) const { return At(iconList, level - 1, "level"); }

UnitLevelIconSource UnitLevelIconSource::Load(const Content& content) {
    UnitLevelIconSource s;
    ReadSet<std::vector<std::string>>(content, "unit-level-icon-source", {{"iconList", &s.iconList}});
    return s;
}

// Type values count from 1 in this list: value 1 reads entry 0, while 0 gives -1 and so the logged
// empty name.
const std::string& UnitImageData::TypeIcon(UnitType type) const {
    return At(unitTypeIcons, static_cast<long>(type) - 1, "type");
}
const std::string& UnitImageData::Avatar(UnitClass unitClass, int level) const {
    // Each class takes ten slots in a row: class value 2 at level 3 reads (2 - 1) * 10 + 3 - 1 =
    // 12. At checks only the ends of the list, so level must stay within 1 to 10; level 11 of
    // class value 1 would read entry 10, the first slot of class value 2.
    return At(unitAvatars, (static_cast<long>(unitClass) - 1) * 10 + level - 1, "avatar");
}
const std::string& UnitImageData::LevelIcon(int level) const { return At(unitLevelIcons, level - 1, "level"); }
// Rarity values count from 0 here, so they are used without a shift.
const std::string& UnitImageData::Bg(Rarity rarity) const { return At(unitBg, static_cast<long>(rarity), "card"); }
const std::string& UnitImageData::BigBg(Rarity rarity) const {
    return At(unitBigBg, static_cast<long>(rarity), "big card");
}

UnitImageData UnitImageData::Load(const Content& content) {
    UnitImageData s;
    ReadSet<std::vector<std::string>>(content, "unit-image-data",
                                      {{"unitTypeIcons", &s.unitTypeIcons}, {"unitAvatars", &s.unitAvatars},
                                       {"unitLevelIcons", &s.unitLevelIcons}, {"unitBg", &s.unitBg},
                                       {"unitBigBg", &s.unitBigBg}});
    return s;
}

RewardIconSource RewardIconSource::Load(const Content& content) {
    RewardIconSource s;
    ReadSet<std::string>(content, "reward-icon-source",
            {{"gold", &s.gold}, {"diamond", &s.diamond}, {"commonTroop", &s.commonTroop}, {"rareTroop", &s.rareTroop},
             {"epicTroop", &s.epicTroop}, {"randomTroop", &s.randomTroop},
             {"mixedTroop", &s.mixedTroop}});
    return s;
}

}  // namespace korvane
