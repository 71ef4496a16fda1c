#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ItemUnitInfo;
class ScrollList;
struct UnitGroupInfo;

// The barrack popup: the reserve troops as cards, in barrack order, rebuilt from the
// profile every time it is shown. A selected card can be deployed into the camp (the
// popup hides while the home scene shows the deploy view and comes back when the troop
// is placed or the deploy is cancelled), identical troops can be merged all at once, and
// cards whose troop has a merge partner in the barrack or the camp carry a notice mark.
// The first opening runs a two-step tutorial: tap a card, then deploy it.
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
    void ShowAvailableActions();
    void EnableButtons();
    void CloseOnClick();

    int nItems() const { return static_cast<int>(_items.size()); }
    ItemUnitInfo* Item(int index) const;
    ItemUnitInfo* ItemSelected() const;
    // 0 when the tutorial is not running, else its step.
    int TutorialStep() const { return _tutorialStep; }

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

    // The row template of the list is the card.
    Part<ScrollList> _troops{this, "list", "content/troops/list"};
    // The mask over the list in the first step.
    PartObject _maskTutorial{this, "maskTutorial", "content/troops/mask-tutorial"};
    // With the children "mask-tutorial" and "tutorial" of the second step.
    Part<Button> _btnDeploy{this, "btnDeploy", "content/btnDeploy"};
    // A path in the world: the deploy view's cancel button.
    Field<std::string> btnCancelDeployPath_{this, "btnCancelDeploy", ""};
    ComponentRef<Button> _btnCancelDeploy;
    Part<Button> _btnMerge{this, "btnMerge", "content/btnMerge"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    // A sorted canvas above the masks that the selected card is lifted into in the second
    // step.
    PartObject _onMask{this, "onMask", "content/onMask"};
    PartObject _textEmpty{this, "textEmpty", "content/troops/textEmpty"};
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
