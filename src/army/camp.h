#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class SlotUnit;
struct UnitGroupInfo;

// The camp grid: 15 slots showing the profile's camp list, which every move, swap and
// merge changes at once. Slot index = row * 5 + column; column 0 is the front line,
// nearest the enemy. Also the target of deploy mode, which places a barrack troop on the
// slot touched.
//
// Template: the object is the grid's rectangle (moved to x 0 once more than nine slots
// are active); its children with a SlotUnit are the slots, in index order.
class Camp : public ComponentOf<Camp> {
public:
    // Drag and deploy state shared by the grid and its slots.
    static int s_slotIndexSelected;    // the slot whose troop is dragged; -1: none
    static int s_slotIndexPointerOn;   // the last slot the dragging finger entered; -1: idle
    static ObjectRef s_unitOnDrag;     // the dragged troop's object
    static bool s_isDeploy;
    static UnitGroupInfo* s_unitGroupDeployed;
    static int s_unitGroupDeployedIndex;  // in the barrack list; -1 when not deploying
    static int s_nFingersOn;              // fingers down on camp slots

    // Null for an index outside the grid.
    SlotUnit* Slot(int index) const;

    // Active slots take touches and show their tile in full.
    void DefineSlotUnits();
    void FindIdenticalUnits();
    // Highlights the slots holding that troop, below the top level; hides nothing.
    void FindIdenticalUnitsOf(const UnitGroupInfo* unitGroupInfo);
    static void OnDragUnit(int slotIndex, GameObject& unit);
    static void OnDropUnit();
    void OnEnterDeployMode(UnitGroupInfo* unitGroupInfo, int index);
    void OnExitDeployMode();
    // Completes a drop of the dragged troop on that slot: refused, merged or swapped.
    void MoveUnitTo(int desIndex);
    void MergeUnits(SlotUnit& src, SlotUnit& des);
    void SwapUnits(SlotUnit& src, SlotUnit& des);
    // Shows camp entry i again.
    void UpdateCamp(int i);
    void HideInfo(int i);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<SlotUnit*> _slotUnits;
    Subscriptions hub_;
};

}  // namespace korvane
