/*
 * Declares the bar as a fixed array of scene parts addressed by ButtonId. The Noti methods go
 * through Notice and the enable and disable pair through SetButtonsInteractable, so a button's
 * visibility, notice mark and response to taps change separately. A part that yields null is
 * passed over.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

// The home screen's button bar: each feature's button appears once its feature is
// unlocked, and buttons with something waiting carry a notice mark ("icon-notice").
class MainUI : public ComponentOf<MainUI> {
public:
    // The value is the index into buttons_, so Spin, value 5, must stay the sixth entry there. A
    // new button needs its place in both lists and a higher kButtonCount.
    enum class ButtonId { Setting, Barrack, LevelInfo, Camp, Shop, Spin, DailyReward, Mission };
    static constexpr int kButtonCount = 8;
    static constexpr const char* kNotice = "icon-notice";

    void HideButtons();
    void ShowButtons();
    void CheckNoti();
    void CheckNotiCamp();
    void CheckNotiBarrack();
    void CheckNotiSpin();
    void CheckNotiDailyReward();
    void CheckNotiMission();
    void NotiCamp(bool shown) { Notice(ButtonId::Camp, shown); }
    void NotiBarrack(bool shown) { Notice(ButtonId::Barrack, shown); }
    void NotiSpin(bool shown) { Notice(ButtonId::Spin, shown); }
    void NotiDailyReward(bool shown) { Notice(ButtonId::DailyReward, shown); }
    void NotiMission(bool shown) { Notice(ButtonId::Mission, shown); }
    void DisableButtons() { SetButtonsInteractable(false); }
    void EnableButtons() { SetButtonsInteractable(true); }

    // Does no range check, so id must be one of the listed values; the result can be null.
    GameObject* ButtonObject(ButtonId id) const { return buttons_[static_cast<std::size_t>(id)].Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The feature buttons and the remote unlock level of each.
    struct FeatureButton {
        ButtonId id;
        // The button shows only at levels above this one.
        std::int64_t unlockLevel;
    };
    static std::array<FeatureButton, 5> FeatureButtons();
    void Notice(ButtonId id, bool shown);
    void SetButtonsInteractable(bool interactable);

    // In ButtonId order.
    std::array<PartObject, kButtonCount> buttons_{{{this, "btnSetting", "btnSetting"},
                                                   {this, "btnBarrack", "btnBarrack"},
                                                   {this, "btnLevelInfo", "btnLevelInfo"},
                                                   {this, "btnCamp", "btnCamp"},
                                                   {this, "btnShop", "btnShop"},
                                                   {this, "btnSpin", "btnSpin"},
                                                   {this, "btnDailyReward", "btnDailyReward"},
                                                   {this, "btnMission", "btnMission"}}};
    // Filled in Awake and emptied in OnDestroy; its handlers capture this, so they must not
    // outlive the component.
    Subscriptions hub_;
};

}  // namespace korvane
