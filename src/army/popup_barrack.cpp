/*
 * Shows the barrack as a list of cards and carries a tap on one through to a deploy. Showing the
 * popup rebuilds the cards from the profile and hiding it drops them, so _items, the selection and
 * the click handlers in cards_ live from one rebuild to the next, while hub_ and buttons_ last
 * until OnDestroy. The tutorial runs on _tutorialStep: 0 is off, step 1 waits for a card and step
 * 2 for the deploy button, and StopTutorial undoes a step before the next begins.
 */
#include "army/popup_barrack.h"

#include "army/item_unit_info.h"
#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/scene_object_extensions.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {
namespace {

constexpr const char* kTutorialStepInvalid = "Tutorial step is invalid";

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows or hides a tutorial mask with its hole around the object meant to be touched.
void ShowMask(GameObject* mask, const GameObject* hole, bool shown) {
    if (!mask) return;
    if (auto* cutout = mask->GetComponent<CutoutMaskUI>()) cutout->SetHole(shown ? hole : nullptr);
    mask->SetActive(shown);
}

void SetInteractable(const Part<Button>& button, bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace

void PopupBarrack::Awake() {
    // The cancel button belongs to the deploy view, outside this popup, so it is looked up by its
    // world path; with an empty path or no match the reference stays unset.
    if (!btnCancelDeployPath_->empty())
        if (GameObject* cancel = GetWorld().Find(btnCancelDeployPath_.Get()))
            if (auto* button = cancel->GetComponent<Button>())
                _btnCancelDeploy = ComponentRef<Button>(cancel->Ref(), button);

    MainController::onMergeAllBarrack.Subscribe(hub_, [this] { OnMergeAll(); });
    // These stay subscribed while the popup is hidden, which is how a placed troop can bring it
    // back.
    MainController::onDoneDeployUnit.Subscribe(hub_, [this] { ShowAfterDeploy(); });
    MainController::onPlayTutorialBarrack.Subscribe(hub_, [this] { PlayTutorialSelectItem(); });
    if (Button* deploy = _btnDeploy.Get()) deploy->onClick.Subscribe(buttons_, [this] { DeployOnClick(); });
    if (Button* merge = _btnMerge.Get()) merge->onClick.Subscribe(buttons_, [this] { MergeAllOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
    if (Button* cancel = _btnCancelDeploy.Get()) cancel->onClick.Subscribe(buttons_, [this] { CancelDeployOnClick(); });
}

void PopupBarrack::OnEnable() {
    // The cards come first, since the tutorial does not start on an empty list.
    Rebuild();
    if (MainModel::isFirstTimeOpenBarrack) MainController::PlayTutorialBarrack();
}

void PopupBarrack::OnDisable() { ClearItems(); }

void PopupBarrack::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
    cards_.Clear();
}

void PopupBarrack::Rebuild() {
    ClearItems();
    _barrackData = &MainModel::barrackData;
    LoadItems();
    ShowNotice();
    ShowAvailableActions();
}

// Cards are rows of the list: hidden and kept for the next showing.
void PopupBarrack::ClearItems() {
    // A lifted card sits under another parent, so it goes back to its row before the list is
    // emptied.
    LowerLifted();
    // Rows are used again, so without this a rebuilt row would answer one tap several times.
    cards_.Clear();
    _items.clear();
    _itemSelected = {};
    if (ScrollList* list = _troops.Get()) list->SetCount(0, {});
}

void PopupBarrack::LoadItems() {
    ScrollList* list = _troops.Get();
    if (!list || !_barrackData) return;
    const int count = static_cast<int>(_barrackData->size());
    // Positions in _items serve as barrack indexes in DeployOnClick, so the row template must
    // carry an ItemUnitInfo; a row without one adds no entry and would shift those after it.
    list->SetCount(count, [this](GameObject& row, int index) {
        row.SetName("card-" + std::to_string(index));
        SetShown(row.Find(kHand), false);
        auto* item = row.GetComponent<ItemUnitInfo>();
        if (!item) return;
        item->Init((*_barrackData)[static_cast<std::size_t>(index)]);
        _items.emplace_back(row.Ref(), item);
        if (auto* button = row.GetComponent<Button>()) {
            button->SetInteractable(true);
            button->onClick.Subscribe(cards_, [this, item] { ItemOnClick(*item); });
        }
    });
    SetShown(_textEmpty.Get(), count == 0);
}

// A card is marked when another barrack entry or a camp troop holds the same troop below
// the top level.
void PopupBarrack::ShowNotice() {
    // The cards come first and the camp after them, so troops[i] is the troop of _items[i], and a
    // camp troop can be a partner but gets no mark. Records are compared by address. With cards A,
    // B, C and camp C, D the list is A, B, C, C, D, and only the card at 2 finds a partner, at 3.
    std::vector<const UnitGroupInfo*> troops;
    for (const ComponentRef<ItemUnitInfo>& item : _items) troops.push_back(item ? item->data : nullptr);
    troops.insert(troops.end(), MainModel::campData.begin(), MainModel::campData.end());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const UnitGroupInfo* troop = troops[i];
        if (!troop || troop->level >= GameConstant::MAX_UNIT_LEVEL) continue;
        for (std::size_t j = 0; j < troops.size(); ++j)
            if (j != i && troops[j] == troop) {
                _items[i]->ShowNotice();
                break;
            }
    }
}

ItemUnitInfo* PopupBarrack::Item(int index) const {
    return index >= 0 && index < nItems() ? _items[static_cast<std::size_t>(index)].Get() : nullptr;
}

ItemUnitInfo* PopupBarrack::ItemSelected() const { return _itemSelected.Get(); }

int PopupBarrack::IndexOf(const ItemUnitInfo& item) const {
    for (int i = 0; i < nItems(); ++i)
        if (Item(i) == &item) return i;
    return -1;
}

void PopupBarrack::ItemOnClick(ItemUnitInfo& item) {
    if (ItemUnitInfo* previous = _itemSelected.Get()) previous->OnDeselect();
    item.OnSelect();
    _itemSelected = ComponentRef<ItemUnitInfo>(item.Object().Ref(), &item);
    if (_tutorialStep > 0) {
        // Step 1 ends before step 2 begins, with _itemSelected already set because LiftSelected
        // needs it. The return skips ShowAvailableActions, which could turn the merge button back
        // on during step 2.
        StopTutorial(_tutorialStep);
        PlayTutorial(++_tutorialStep);
        return;
    }
    ShowAvailableActions();
}

void PopupBarrack::DeployOnClick() {
    ItemUnitInfo* selected = _itemSelected.Get();
    if (!selected) return;
    // Both are read before the popup hides, as OnDisable empties _items and the selection.
    UnitGroupInfo* record = selected->data;
    const int index = IndexOf(*selected);
    if (Button* deploy = _btnDeploy.Get()) SceneObjectExtensions::EliminateAnim(deploy->Object());
    // Stopped before hiding, which takes the cards away.
    if (_tutorialStep > 0) {
        StopTutorial(_tutorialStep);
        _tutorialStep = 0;
    }
    Object().SetActive(false);
    MainController::DeployUnit(record, index);
}

void PopupBarrack::CancelDeployOnClick() {
    if (Button* cancel = _btnCancelDeploy.Get()) SceneObjectExtensions::EliminateAnim(cancel->Object());
    // Coming back runs OnEnable, so the cards are rebuilt and none is selected.
    Object().SetActive(true);
    MainController::CancelDeployUnit();
}

void PopupBarrack::MergeAllOnClick() {
    if (!MainModel::IsCanMergeBarrack()) return;
    MainController::MergeAllBarrack();
    AudioManager::Instance().Play(GameConstant::AUDIO_MERGE_TROOP);
}

void PopupBarrack::OnMergeAll() {
    // A hidden popup needs no work here: OnEnable rebuilds when it is next shown.
    if (Object().ActiveInHierarchy()) Rebuild();
}

void PopupBarrack::ShowAfterDeploy() { Object().SetActive(true); }

// An empty barrack has nothing to point at: the tutorial is skipped.
void PopupBarrack::PlayTutorialSelectItem() {
    if (nItems() == 0) return;
    PlayTutorial(++_tutorialStep);
}

void PopupBarrack::PlayTutorial(int step) {
    switch (step) {
        case 1:
            ShowMask(_maskTutorial.Get(), _troops ? &_troops->Object() : nullptr, true);
            ShowFirstCardHand(true);
            // Cards keep taking taps; deploy, merge and close do not.
            DisableButtons();
            return;
        case 2:
            LiftSelected();
            ShowDeployPointer(true);
            // Step 1 switched deploy off, so it is turned on again here; merge and close stay off
            // until StopTutorial(2).
            SetInteractable(_btnDeploy, true);
            SetCardButtons(false);
            return;
        default: Log::Error(kTutorialStepInvalid);
    }
}

void PopupBarrack::StopTutorial(int step) {
    switch (step) {
        case 1:
            ShowMask(_maskTutorial.Get(), nullptr, false);
            ShowFirstCardHand(false);
            return;
        case 2:
            ShowDeployPointer(false);
            LowerLifted();
            EnableButtons();
            SetCardButtons(true);
            return;
        default: Log::Error(kTutorialStepInvalid);
    }
}

void PopupBarrack::ShowFirstCardHand(bool shown) {
    if (ItemUnitInfo* first = Item(0)) SetShown(first->Object().Find(kHand), shown);
}

// The deploy button's mask covers the card list too, so the button is drawn after the
// list while it is pointed at.
void PopupBarrack::ShowDeployPointer(bool shown) {
    Button* deploy = _btnDeploy.Get();
    if (!deploy) return;
    GameObject& button = deploy->Object();
    ShowMask(button.Find(kDeployMask), &button, shown);
    SetShown(button.Find(kHand), shown);
    const GameObject* list = _troops ? _troops->Object().Parent() : nullptr;
    // Sibling indexes can be compared only under one parent.
    if (!list || list->Parent() != button.Parent()) return;
    // Taking the list's index moves the button to its other side. With the button at 1 and the
    // list at 2, showing sets 2 and the list drops to 1; hiding then sets 1 and the button is
    // before the list again. Nothing moves when the order already fits.
    const bool drawnAfterList = button.SiblingIndex() > list->SiblingIndex();
    if (drawnAfterList != shown) button.SetSiblingIndex(list->SiblingIndex());
}

void PopupBarrack::SetCardButtons(bool interactable) {
    for (const ComponentRef<ItemUnitInfo>& item : _items)
        if (item)
            if (auto* button = item->Object().GetComponent<Button>()) button->SetInteractable(interactable);
}

void PopupBarrack::SetButtons(bool interactable) {
    SetInteractable(_btnClose, interactable);
    if (interactable) {
        ShowAvailableActions();
        return;
    }
    SetInteractable(_btnDeploy, false);
    SetInteractable(_btnMerge, false);
}

// MERGE ALL takes a tap only with a pair to merge, DEPLOY only with a troop selected.
void PopupBarrack::ShowAvailableActions() {
    SetInteractable(_btnMerge, MainModel::IsCanMergeBarrack());
    SetInteractable(_btnDeploy, _itemSelected.Get() != nullptr);
}

void PopupBarrack::DisableButtons() { SetButtons(false); }
void PopupBarrack::EnableButtons() { SetButtons(true); }

// The selected card moves onto the sorted canvas above the masks, keeping its place and
// size on the screen.
void PopupBarrack::LiftSelected() {
    ItemUnitInfo* selected = _itemSelected.Get();
    GameObject* layer = _onMask.Get();
    // One card at a time: a second lift would overwrite the place to return to.
    if (!selected || !layer || lifted_) return;
    GameObject& card = selected->Object();
    auto* layout = card.GetComponent<RectTransform>();
    if (!layout || !card.Parent()) return;
    // Measured before the move, while the card still hangs in the list.
    const CanvasPlacement placement = RectTransform::PlacementOf(card);
    lifted_ = LiftedCard{card.Ref(),         card.Parent()->Ref(),       card.SiblingIndex(), layout->anchorMin,
                         layout->anchorMax,  layout->anchoredPosition,   layout->sizeDelta,   card.transform};
    card.SetParent(layer);
    // With both anchors on one corner, anchoredPosition is counted from that corner and sizeDelta
    // is the full size, so the canvas values can be set directly.
    layout->anchorMin = layout->anchorMax = {0.0f, 0.0f};
    layout->anchoredPosition = placement.pivotCanvas;
    layout->sizeDelta = {placement.rect.w, placement.rect.h};
    card.SetLocalScale(placement.scale);
}

void PopupBarrack::LowerLifted() {
    if (!lifted_) return;
    GameObject* card = lifted_->card.Get();
    GameObject* parent = lifted_->parent.Get();
    // If the card or its old parent is gone there is nowhere to put it back, and only the record
    // is dropped.
    if (card && parent) {
        // Parent first, since the sibling index counts within it.
        card->SetParent(parent);
        card->SetSiblingIndex(lifted_->siblingIndex);
        if (auto* layout = card->GetComponent<RectTransform>()) {
            layout->anchorMin = lifted_->anchorMin;
            layout->anchorMax = lifted_->anchorMax;
            layout->anchoredPosition = lifted_->anchoredPosition;
            layout->sizeDelta = lifted_->sizeDelta;
        }
        card->SetLocalPlacement(lifted_->transform);
    }
    lifted_.reset();
}

void PopupBarrack::CloseOnClick() { MainController::ClosePopup(PopupType::Barrack); }

}  // namespace korvane
