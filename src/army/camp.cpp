/*
 * Keeps the slots of the camp grid in step with MainModel::campData and carries out moves between
 * them. MainController events drive it: a move is resolved on the slots first, as a merge or a
 * swap, and then written to the model, while other events reload a slot, open new ones or refresh
 * the marks on identical troops. The drag and deploy state is static and thus shared outside any
 * one Camp, with -1 or null meaning none.
 */
#include "army/camp.h"

#include <algorithm>

#include "army/main_controller.h"
#include "army/slot_unit.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "screens/audio_manager.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {

// The grid keeps its layout position while only the first nine slots are open.
constexpr std::size_t kFirstActiveSlots = 9;

}  // namespace

int Camp::s_slotIndexSelected = -1;
int Camp::s_slotIndexPointerOn = -1;
ObjectRef Camp::s_unitOnDrag;
bool Camp::s_isDeploy = false;
UnitGroupInfo* Camp::s_unitGroupDeployed = nullptr;
int Camp::s_unitGroupDeployedIndex = -1;
int Camp::s_nFingersOn = 0;

void Camp::Awake() {
    // A slot's place in this list is the index used by Slot and campData, so the order of the
    // children in content matters. Children without a SlotUnit take no index.
    for (const auto& child : Object().Children())
        if (auto* slot = child->GetComponent<SlotUnit>()) _slotUnits.push_back(slot);
    // A wrong count is only reported; Slot and UpdateCamp check their ranges, so the camp still
    // runs with the slots it has.
    if (_slotUnits.size() != static_cast<std::size_t>(GameConstant::MAX_SLOT_COUNT))
        Log::Error(std::string(LogMarker::Designer) + " the camp grid has " + std::to_string(_slotUnits.size()) +
                   " slots instead of " + std::to_string(GameConstant::MAX_SLOT_COUNT));

    MainController::onMoveUnit.Subscribe(hub_, [this](int des) {
        MoveUnitTo(des);
        HideInfo(des);
    });
    MainController::onRecruitNewUnit.Subscribe(hub_, [this](int i) { UpdateCamp(i); });
    MainController::onSwapUnitBetweenCampAndBarrack.Subscribe(hub_, [this](int i) { UpdateCamp(i); });
    MainController::onChangeCamp.Subscribe(hub_, [this] { FindIdenticalUnits(); });
    MainController::onCancelDeployUnit.Subscribe(hub_, [this] { FindIdenticalUnits(); });
    MainController::onUnlockNewSpaces.Subscribe(hub_, [this] { DefineSlotUnits(); });
}

// The static drag and deploy state outlives a scene and is cleared first. Troops are loaded into
// every slot before the search for identical ones, which compares what the slots hold.
void Camp::Start() {
    OnDropUnit();
    OnExitDeployMode();
    DefineSlotUnits();
    for (int i = 0; i < static_cast<int>(_slotUnits.size()); ++i) UpdateCamp(i);
    FindIdenticalUnits();
}

// The handlers capture this camp, while the events belong to MainController and can fire after it
// is gone.
void Camp::OnDestroy() { hub_.Clear(); }

// Gives null for an index out of range, including the -1 that stands for no selection, so callers
// test the result.
SlotUnit* Camp::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(_slotUnits.size()) ? _slotUnits[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

void Camp::DefineSlotUnits() {
    for (SlotUnit* slot : _slotUnits) {
        if (MainModel::IsActiveSlot(slot->Index())) {
            slot->Activate();
            slot->SetTransparent(1.0f);
        } else {
            slot->SetTransparent(slot->TileOpacity());
        }
    }
    // The shift happens from the tenth open slot on, and nothing here moves the grid back.
    if (MainModel::activeSlots.size() > kFirstActiveSlots)
        if (auto* matrix = Object().GetComponent<RectTransform>()) matrix->anchoredPosition.x = 0.0f;
}

void Camp::FindIdenticalUnits() {
    for (SlotUnit* slot : _slotUnits) {
        const UnitGroup* unit = slot->Unit();
        const bool identical = unit && std::any_of(_slotUnits.begin(), _slotUnits.end(), [&](const SlotUnit* other) {
            // A troop equals itself, so its own slot is left out; two equal troops then mark each
            // other, and a lone one stays unmarked.
            return other != slot && unit->Equal(other->Unit());
        });
        if (identical)
            slot->ShowIdenticalEffect();
        else
            slot->HideIdenticalEffect();
    }
}

// Matches by the address of the record, not through Equal, and only adds marks. OnEnterDeployMode
// therefore hides the old marks first. A null record or one at the top level marks nothing.
void Camp::FindIdenticalUnitsOf(const UnitGroupInfo* unitGroupInfo) {
    if (!unitGroupInfo || unitGroupInfo->level >= GameConstant::MAX_UNIT_LEVEL) return;
    for (SlotUnit* slot : _slotUnits)
        if (const UnitGroup* unit = slot->Unit(); unit && unit->data() == unitGroupInfo) slot->ShowIdenticalEffect();
}

void Camp::OnDragUnit(int slotIndex, GameObject& unit) {
    s_slotIndexSelected = slotIndex;
    s_unitOnDrag = unit.Ref();
}

void Camp::OnDropUnit() {
    s_slotIndexSelected = -1;
    s_slotIndexPointerOn = -1;
    s_unitOnDrag = {};
}

void Camp::OnEnterDeployMode(UnitGroupInfo* unitGroupInfo, int index) {
    s_isDeploy = true;
    s_unitGroupDeployed = unitGroupInfo;
    s_unitGroupDeployedIndex = index;
    for (SlotUnit* slot : _slotUnits) slot->HideIdenticalEffect();
    FindIdenticalUnitsOf(unitGroupInfo);
}

void Camp::OnExitDeployMode() {
    s_isDeploy = false;
    s_unitGroupDeployed = nullptr;
    s_unitGroupDeployedIndex = -1;
}

// Takes the source from s_slotIndexSelected, so OnDropUnit must not run until the move is done;
// with -1 there is no source and nothing happens.
void Camp::MoveUnitTo(int desIndex) {
    SlotUnit* src = Slot(s_slotIndexSelected);
    if (!src) return;
    // The level badge left the cell with the troop; it is back wherever the troop lands.
    if (const UnitGroup* unit = src->Unit()) src->SetInfo(*unit);
    SlotUnit* des = Slot(desIndex);
    if (!des) return;
    des->OnDeselect();
    // Dropped on its own cell, the troop has its badge back and the model needs no change.
    if (des == src) return;
    if (des->isLock) {
        src->KeepUnit();
        // The refused slot stops previewing the dragged troop.
        des->SetInitialState();
        return;
    }
    // Equality is tested before swapping, as two equal troops would otherwise just trade places.
    // The model is updated before the merge is announced, so listeners read the new camp.
    if (src->Unit() && src->Unit()->Equal(des->Unit())) {
        MergeUnits(*src, *des);
        MainModel::UpdateCampData(desIndex, s_slotIndexSelected, true);
        MainController::MergeUnit();
        return;
    }
    // This also covers a move to an empty cell: the source then receives null, hence the checks
    // before each badge is set.
    SwapUnits(*src, *des);
    if (const UnitGroup* unit = src->Unit()) src->SetInfo(*unit);
    if (const UnitGroup* unit = des->Unit()) des->SetInfo(*unit);
    MainModel::UpdateCampData(desIndex, s_slotIndexSelected, false);
}

void Camp::MergeUnits(SlotUnit& src, SlotUnit& des) {
    src.Empty();
    des.Upgrade();
    des.PlayMergeEffect();
    // The record is read after Upgrade, so the new level is the one tested and announced.
    if (const UnitGroup* merged = des.Unit())
        if (UnitGroupInfo* record = merged->data(); record && MainModel::IsNewUnitLevel(record->unitClass, record->level))
            MainController::UnlockNewUnitLevel(record, true);
    if (Tutorial::isOn) MainController::PassTutorialMerge();
    AudioManager::Instance().Play(GameConstant::AUDIO_MERGE_TROOP);
}

void Camp::SwapUnits(SlotUnit& src, SlotUnit& des) {
    // Kept aside because the next call overwrites the source's troop.
    UnitGroup* former = src.Unit();
    src.SetUnit(des.Unit());
    des.SetUnit(former);
}

void Camp::UpdateCamp(int i) {
    SlotUnit* slot = Slot(i);
    // Start asks for every slot, and campData may be shorter than the grid.
    if (!slot || i >= static_cast<int>(MainModel::campData.size())) return;
    slot->LoadUnit(MainModel::campData[static_cast<std::size_t>(i)]);
}

void Camp::HideInfo(int i) {
    if (SlotUnit* slot = Slot(i)) slot->HideInfo();
}

}  // namespace korvane
