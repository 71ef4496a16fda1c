#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class Image;
class JsonReader;
class Text;

// One segment of the wheel: its reward (set in the layout as "reward", the form of a
// reward file: gold, diamond, troop or randomTroop) drawn as its picture and amount.
class ItemSpin : public ComponentOf<ItemSpin> {
public:
    Field<int> id{this, "id", 0, 0, 5};
    RewardConfig data;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    Part<Image> _icon{this, "icon", "icon"};
    Part<Text> _textAmount{this, "textAmount", "textAmount"};
};

}  // namespace korvane
