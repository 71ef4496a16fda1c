#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class JsonReader;
class Text;

// A troop chest of the shop: one opening or ten for diamonds, and a free one a day for a
// video. Novice: mostly Common level 2; Adept: Rare and some Epic, never Legendary.
class SpecialChest : public ComponentOf<SpecialChest> {
public:
    SpecialChestType type = SpecialChestType::Novice;
    Field<int> _maxFreeInDay{this, "maxFreeInDay", 1, 0, 100};
    Field<int> _priceX1{this, "priceX1", 0, 0, 1'000'000'000};
    Field<int> _priceX10{this, "priceX10", 0, 0, 1'000'000'000};

    // The chest's odds.
    static RewardConfig RewardOf(SpecialChestType type);

    // "kind": "Novice" or "Adept" (a template entry's "type" names the component).
    void Read(const nlohmann::json& fields, JsonReader& reader);

    void PurchaseX1OnClick();
    void PurchaseX10OnClick();
    void FreeOnClick();
    const RewardConfig& Reward() const { return *rewardConfig; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetButtons();

    Part<Button> _btnFree{this, "btnFree", "btnFree", Need::Optional};
    Part<Button> _btnPurchaseX1{this, "btnPurchaseX1", "btnX1"};
    Part<Button> _btnPurchaseX10{this, "btnPurchaseX10", "btnX10"};
    Part<Text> _textPriceX1{this, "textPriceX1", "btnX1/textPrice"};
    Part<Text> _textPriceX10{this, "textPriceX10", "btnX10/textPrice"};
    // The free opening pays this record itself (its roll kept); x1 and x10 pay copies.
    std::shared_ptr<RewardConfig> rewardConfig = std::make_shared<RewardConfig>();
    int nFree = 0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
