#pragma once

#include <string>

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

struct RewardIconSource {
    std::string gold, diamond, commonTroop, rareTroop, epicTroop;

    static RewardIconSource Load(const Content& content);
};

}  // namespace korvane
