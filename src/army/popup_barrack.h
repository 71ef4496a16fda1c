#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace korvane {

class Button;
class ItemUnitInfo;
class JsonReader;
class ScrollList;
struct UnitGroupInfo;

// The barrack popup: the reserve troops as cards, in barrack order, rebuilt from the
// profile every time it is shown. A selected card can be deployed into the camp (the
// popup hides while the home scene shows the deploy view and comes back when the troop
// is placed or the deploy is cancelled), identical troops can be merged all at once, and
// cards whose troop has a merge partner in the barrack or the camp carry a notice mark.
// The first opening runs a two-step tutorial: tap a card, then deploy it.
//
// Template fields (paths below this object): "list" (a ScrollList whose row template is
// the card), "maskTutorial" (the mask over the list in the first step), "btnDeploy"
// (with the children "mask-tutorial" and "tutorial" of the second step), "btnMerge",
// "btnClose", "onMask" (a sorted canvas above the masks that the selected card is lifted
// into in the second step), "textEmpty"; "btnCancelDeploy", a path in the world: the
// deploy view's cancel button.
class PopupBarrack : public ComponentOf<PopupBarrack> {
public:
    static constexpr const char* kHand = "tutorial";
    static constexpr const char* kDeployMask = "mask-tutorial";

    void LoadItems();
    void ShowNotice();
    void ItemOnClick(ItemUnitInfo& item);
    void DeployOnClick();
    void CancelDeployOnClick();
    void MergeAllOnClick();
    void OnMergeAll();
    // The troop was placed: the popup comes back with the changed barrack.
    void ShowAfterDeploy();
    void PlayTutorialSelectItem();
    void PlayTutorial(int step);
    void StopTutorial(int step);
    void DisableButtons();
    void EnableButtons();
    void CloseOnClick();

    int nItems() const { return static_cast<int>(_items.size()); }
    ItemUnitInfo* Item(int index) const;
    ItemUnitInfo* ItemSelected() const;
    // 0 when the tutorial is not running, else its step.
    int TutorialStep() const { return _tutorialStep; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Where a lifted card came from, to put it back.
    struct LiftedCard {
        ObjectRef card;
        ObjectRef parent;
        int siblingIndex = 0;
        Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
        Transform transform;
    };

    // A new card list from the profile's barrack, with its notices.
    void Rebuild();
    void ClearItems();
    int IndexOf(const ItemUnitInfo& item) const;
    void SetCardButtons(bool interactable);
    void SetButtons(bool interactable);
    void ShowFirstCardHand(bool shown);
    void ShowDeployPointer(bool shown);
    void LiftSelected();
    void LowerLifted();

    struct Paths {
        std::string list = "content/troops/list";
        std::string maskTutorial = "content/troops/mask-tutorial";
        std::string btnDeploy = "content/btnDeploy";
        std::string btnMerge = "content/btnMerge";
        std::string btnClose = "content/btnClose";
        std::string onMask = "content/onMask";
        std::string textEmpty = "content/troops/textEmpty";
        std::string btnCancelDeploy;
    } paths_;

    ComponentRef<ScrollList> _troops;
    ObjectRef _maskTutorial;
    ComponentRef<Button> _btnDeploy;
    ComponentRef<Button> _btnCancelDeploy;
    ComponentRef<Button> _btnMerge;
    ComponentRef<Button> _btnClose;
    ObjectRef _onMask;
    ObjectRef _textEmpty;
    std::vector<ComponentRef<ItemUnitInfo>> _items;
    std::vector<UnitGroupInfo*>* _barrackData = nullptr;
    ComponentRef<ItemUnitInfo> _itemSelected;
    int _tutorialStep = 0;
    std::optional<LiftedCard> lifted_;
    Subscriptions hub_;
    Subscriptions buttons_;
    Subscriptions cards_;
};

}  // namespace korvane
