#pragma once

#include <string>
#include <vector>

#include "data/enums.h"

#include <nlohmann/json_fwd.hpp>

namespace korvane {

class Content;
class JsonReader;

// Picture sets the screens read by role; each is a content file "sprite-sets/<name>" of
// sprite names, so artists can swap a look without touching code.
struct ButtonSpriteSource {
    std::string disable, enableGreen, enableRed, enabledPink, enableBlue, missionDisable, missionEnable;

    static ButtonSpriteSource Load(const Content& content);
};

struct FeatureIconSource {
    std::string spin, barrack, camp, extraSpace, shop, dailyReward, mission;

    static FeatureIconSource Load(const Content& content);
};

struct MissionBgSource {
    std::string inProgress, completed, claimed;

    static MissionBgSource Load(const Content& content);
};

// Level badges: iconList[level - 1].
struct UnitLevelIconSource {
    std::vector<std::string> iconList;

    const std::string& Icon(int level) const;
    static UnitLevelIconSource Load(const Content& content);
};

// Troop pictures by type, class and level, and rarity; the accessors give "" (logged) for a
// picture the set does not have.
struct UnitImageData {
    std::vector<std::string> unitTypeIcons;  // [type - 1]
    std::vector<std::string> unitAvatars;    // [(class - 1) * 10 + level - 1]
    std::vector<std::string> unitLevelIcons; // [level - 1]
    std::vector<std::string> unitBg;         // [rarity]
    std::vector<std::string> unitBigBg;      // [rarity]

    const std::string& TypeIcon(UnitType type) const;
    const std::string& Avatar(UnitClass unitClass, int level) const;
    const std::string& LevelIcon(int level) const;
    const std::string& Bg(Rarity rarity) const;
    const std::string& BigBg(Rarity rarity) const;
    static UnitImageData Load(const Content& content);
};

struct RewardIconSource {
    std::string gold, diamond, commonTroop, rareTroop, epicTroop;
    std::string randomTroop;  // a troop not rolled yet
    std::string mixedTroop;   // a random troop of more than one rarity

    static RewardIconSource Load(const Content& content);
};

}  // namespace korvane
