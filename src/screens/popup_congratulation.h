#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class Image;
class JsonReader;

// Lists what a reward paid, one tile each, over a light that is large for several
// rewards; a single troop stands on the big card of its rarity.
//
// Template fields (paths below this object): "objectReward" (the hidden tile template),
// "rewardGrid", "light", "effect1", "effect2", "btnContinue", "bg"; "columns" (tiles a
// row), "spacing" ([x, y] canvas units between tile centres).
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

    struct Paths {
        std::string objectReward = "content/rewardGrid/ItemReward";
        std::string rewardGrid = "content/rewardGrid";
        std::string light = "content/light";
        std::string effect1 = "content/effect1";
        std::string effect2 = "content/effect2";
        std::string btnContinue = "content/btnContinue";
        std::string bg = "content/bg";
    } paths_;
    static constexpr int kMostColumns = 100;  // of the reward grid; "columns" from 1 to this
    int columns_ = 5;
    Vec2 spacing_{260.0f, 300.0f};

    ObjectRef _objectReward;
    ObjectRef _rewardGrid;
    ObjectRef _light;
    ObjectRef _effect1;
    ObjectRef _effect2;
    ObjectRef _btnContinue;
    ComponentRef<Image> _bg;
    std::string _originBg;
    std::vector<RewardConfig> _rewards;
    std::vector<ObjectRef> tiles_;
    Subscriptions buttons_;
};

}  // namespace korvane
