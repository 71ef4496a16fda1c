#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class Button;
class Image;
class JsonReader;

// Lists what a reward paid, one tile each, over a light that is large for several
// rewards; a single troop stands on the big card of its rarity.
class PopupCongratulation : public ComponentOf<PopupCongratulation> {
public:
    void ContinueOnClick();
    const std::vector<RewardConfig>& Rewards() const { return _rewards; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlaceTile(GameObject& tile, int index, int count) const;
    std::string BackgroundFor(const RewardConfig& reward) const;

    static constexpr int kMostColumns = 100;  // of the reward grid; "columns" from 1 to this

    // The hidden tile template.
    PartObject _objectReward{this, "objectReward", "content/rewardGrid/ItemReward"};
    PartObject _rewardGrid{this, "rewardGrid", "content/rewardGrid"};
    PartObject _light{this, "light", "content/light"};
    PartObject _effect1{this, "effect1", "content/effect1"};
    PartObject _effect2{this, "effect2", "content/effect2"};
    Part<Button> _btnContinue{this, "btnContinue", "content/btnContinue"};
    Part<Image> _bg{this, "bg", "content/bg"};
    // Tiles a row.
    Field<int> columns_{this, "columns", 5, 1, kMostColumns};
    // Canvas units between tile centres.
    Vec2 spacing_{260.0f, 300.0f};
    std::string _originBg;
    std::vector<RewardConfig> _rewards;
    std::vector<ObjectRef> tiles_;
    Subscriptions buttons_;
};

}  // namespace korvane
