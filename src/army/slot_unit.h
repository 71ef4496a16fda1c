#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/pointer.h"
#include "engine/scene_fields.h"

namespace korvane {

class Image;
class JsonReader;
class Text;
class UnitGroup;
struct UnitGroupInfo;

// One cell of the camp grid: its tile, the troop standing on it, the troop's class label
// (shown while dragging) and level badge, and the highlights for identical troops. A
// finger on the cell picks its troop up; the troop jumps to each cell the finger enters
// and lands where the finger was last. The component's enabled flag is its touch
// handling: off until the grid finds the slot active.
class SlotUnit : public ComponentOf<SlotUnit>, public PointerHandler {
public:
    SlotUnit();

    // A locked slot refuses drops.
    bool isLock = false;

    int Index() const { return _index; }
    bool isEmpty() const { return Unit() == nullptr; }
    UnitGroup* Unit() const;

    // A new troop object for the record (none: the slot is emptied).
    void LoadUnit(const UnitGroupInfo* data);
    void SetInfo(const UnitGroup& unit);
    void ShowInfo();
    void HideInfo();
    void SetTransparent(float alpha);
    float TileOpacity() const;
    void ShowTile();
    void HideTile();
    void OnDeselect();
    void SetInitialState();
    void Empty();
    // Replaces the troop by a new one of the next level; a troop at the top level stays.
    void Upgrade();
    // Takes its own troop object back after a refused drop.
    void KeepUnit();
    // The slot now holds newUnit (none: nothing); its object moves here keeping its
    // local position.
    void SetUnit(UnitGroup* newUnit);
    void ShowIdenticalEffect();
    void HideIdenticalEffect();
    void ShowMergeEffect(const UnitGroup& unitOnDrag);
    void HideMergeEffect();
    // The flash, the sparks and a pop of the troop that a merge leaves here.
    void PlayMergeEffect();
    void DisableRayCast();
    void EnableRayCast();
    // The slot takes touches from now on and drops its padlock.
    void Activate();
    void OnEnterTutorialMerge(const std::vector<int>& validIndexes);
    void OnExitTutorialMerge();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr int kNoFinger = -1;

    Image* Tile() const;
    GameObject& UnitParent() const;
    void Adopt(GameObject& troop) const;
    void SetTileSprite(const std::string& sprite);
    void HideBadge();
    bool IsDragFinger(const PointerEvent& event) const;

    // The finger carrying the troop of the drag in progress.
    static int s_dragFinger;

    // Row * 5 + column, 0..14.
    Field<int> _index{this, "index", 0};
    // Tile sprites.
    Field<std::string> _imgInactive{this, "imgInactive", "ui/camp-slot"};
    Field<std::string> _imgActive{this, "imgActive", "ui/camp-slot-highlight"};
    // Badge sprites, level 1 first.
    Field<std::vector<std::string>> _unitLevelIconSource{this, "unitLevelIconSource", {}};
    // The tile; empty: this object.
    Part<Image> _img{this, "img", ""};
    // Where the troop stands, drawn under the label and badge; empty: this object.
    PartObject _unitParent{this, "unit", "unit"};
    Part<Text> _textUnitClass{this, "textUnitClass", "textUnitClass"};
    Part<Image> _iconLevel{this, "iconLevel", "iconLevel"};
    PartObject _effectIdenticalUnit{this, "effectIdenticalUnit", "effectIdenticalUnit"};
    PartObject _effectCanMerge{this, "effectCanMerge", "effectCanMerge"};
    // A flash image "flash" and particle bursts, shown on a merge.
    PartObject _effectMerge{this, "effectMerge", "effectMerge"};
    // Shown while the slot is not active.
    PartObject _iconLock{this, "iconLock", "iconLock"};
    float _transparent = 1.0f;
    ComponentRef<UnitGroup> _unit;
    Subscriptions hub_;
};

}  // namespace korvane
