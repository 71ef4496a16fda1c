#pragma once

#include <any>
#include <array>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

// Shows and hides the scene's popups, its children named after their PopupType ("Win",
// "Shop", ...), when either hub asks. Popups are not stacked: each opens at once, any
// number together, drawn in the order of the children. Opening pops, fills or leaves the
// popup's "content" child as its type says and passes the popup its data (popupData);
// closing shrinks it away behind an input blocker ("blockInput"), then announces a
// queued new troop after the popups that grant troops. The money boxes' plus buttons
// are off while any popup is open.
class PopupManager : public ComponentOf<PopupManager> {
public:
    static constexpr float kAnimSeconds = 0.25f;
    static constexpr float kPopScale = 0.87f;
    static constexpr int kTypeCount = static_cast<int>(PopupType::FlashTroop) + 1;

    enum class Opening { Pop, Full, Fixed, Plain };

    // The data of the popup opened last, cleared when a popup closes; read by a popup
    // while it is being shown.
    static std::any popupData;

    static Opening OpeningOf(PopupType type);
    static bool DrainsAnnouncements(PopupType type);

    void OnOpenPopup(PopupType type, const std::any& data) { OpenPopup(type, data); }
    void OnClosePopup(PopupType type) { ClosePopup(type); }
    void OpenPopup(PopupType type, const std::any& data);
    void ClosePopup(PopupType type);
    // The popups shown now.
    int nPopupOpening() const;
    // Whether a popup shows, quietly (nPopupOpening logs each one), for checks every frame.
    bool AnyShown() const;
    // The popup drawn on top of the others, if any is shown.
    GameObject* TopPopup() const;
    GameObject* PopupOf(PopupType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsShownPopup(const GameObject& child) const;
    void FinishClosing(PopupType type);
    static void EnableMoneyButtonsIfNoneOpen(const PopupManager& manager);

    std::array<ObjectRef, kTypeCount> popups_;
    ObjectRef _blockInput;
    Subscriptions hubs_;
};

}  // namespace korvane
