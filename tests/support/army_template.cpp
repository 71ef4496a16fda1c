/*
 * Builds the JSON tree of a bot army, a formation with fifteen slots of which those with a known
 * troop get its class, level and sprite.
 */
#include "army_template.h"

#include "data/asset_manager.h"
#include "data/enums.h"

namespace korvane {

nlohmann::json ArmyTemplate(const std::vector<std::string>& troops) {
    static constexpr float kRowY[] = {0.9f, -0.6f, -2.1f};
    nlohmann::json army = {{"name", "army"}, {"components", {{{"type", "Formation"}}}}};
    army["children"] = nlohmann::json::array();
    for (std::size_t i = 0; i < 15; ++i) {
        // Slot 7 is in column 7 / 3 = 2, so x is 2.0 + 2.8 = 4.8, and in row 7 % 3 = 1, so y is
        // -0.6.
        const float x = 2.0f + 1.4f * static_cast<float>(i / 3);
        nlohmann::json slot = {{"name", "slot-" + std::to_string(i)},
                               {"position", {x, kRowY[i % 3]}},
                               {"components", {{{"type", "UnitGroup"}, {"unitClass", "Null"}}}}};
        const std::string troop = i < troops.size() ? troops[i] : "";
        // The first dash parts class from level. Text without one, the empty string included,
        // leaves the slot "Null".
        const auto dash = troop.find('-');
        if (dash != std::string::npos) {
            const auto unitClass = ParseUnitClass(troop.substr(0, dash));
            const int level = std::stoi(troop.substr(dash + 1));
            if (unitClass) {
                slot["components"][0]["unitClass"] = troop.substr(0, dash);
                slot["components"][0]["level"] = level;
                slot["children"] = {{{"template", AssetManager::UnitSpritePath(*unitClass, level)}}};
            }
        }
        army["children"].push_back(slot);
    }
    return army;
}

}  // namespace korvane
