/*
 * Declares the VIP mission row, which keeps a claim state and a parsed reward between being
 * enabled and being tapped.
 */
#pragma once

#include "data/reward_config.h"
#include "economy/mission_row_look.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;

// The VIP mission: 200 diamonds to claim once a day.
class ItemMissionSpecial : public ComponentOf<ItemMissionSpecial> {
public:
    void ClaimOnClick();
    MissionState State() const { return _state; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Display();

    Part<Image> _bg{this, "bg", "bg"};
    Part<Button> _btnClaim{this, "btnClaim", "btnClaim"};
    PartObject _iconTick{this, "iconTick", "iconTick"};
    // This is only a starting value; OnEnable replaces it from MissionManager::isClaimVip before
    // the row is drawn.
    MissionState _state = MissionState::Completed;
    // Filled in OnEnable and handed to MainController by ClaimOnClick.
    RewardConfig _reward;
    Subscriptions buttons_;
};

}  // namespace korvane
