/*
 * Turns pointer events on one camp cell into a troop drag and keeps the tile, label, badge and
 * highlights in step with it. Pointer down picks the troop up and records the finger, pointer
 * enter carries its object from cell to cell, and pointer up asks MainController to move it to the
 * cell entered last. The drag lives in statics of Camp and in s_dragFinger, shared by all slots,
 * because the events of one drag can reach different cells. Hovering only re-parents the troop
 * object; the slot's own reference changes in SetUnit, LoadUnit and Empty.
 */
#include "army/slot_unit.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "army/camp.h"
#include "army/main_controller.h"
#include "battle/unit_group.h"
#include "data/asset_manager.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"
#include "screens/popup_effect.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {

constexpr float kPopScale = 0.6f;
constexpr float kPopSeconds = 0.3f;
constexpr float kFlashStartScale = 0.5f;
constexpr float kFlashEndScale = 1.8f;
constexpr float kFlashSeconds = 0.35f;

// Converts byte by byte; the lambda takes unsigned char because passing a negative char to
// std::toupper is undefined.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

int SlotUnit::s_dragFinger = SlotUnit::kNoFinger;

SlotUnit::SlotUnit() { SetEnabled(false); }

// The declared fields are read by now; the badges must cover every level.
void SlotUnit::Read(const nlohmann::json&, JsonReader& reader) {
    // SetInfo picks the sprite at level - 1, so a shorter list would leave the top levels without
    // a badge.
    if (_unitLevelIconSource->size() != static_cast<std::size_t>(GameConstant::MAX_UNIT_LEVEL))
        reader.Fail("a camp slot needs " + std::to_string(GameConstant::MAX_UNIT_LEVEL) + " level badges");
}

// Remembers the tile's authored opacity for ShowTile, then listens to the hub. The handlers
// capture this, so OnDestroy has to clear hub_ before the slot goes away.
void SlotUnit::Awake() {
    if (Image* tile = Tile()) _transparent = tile->color.Alpha();

    MainController::onDragUnit.Subscribe(hub_, [this](UnitGroup& unit) { ShowMergeEffect(unit); });
    MainController::onDropUnit.Subscribe(hub_, [this] { HideMergeEffect(); });
    Tutorial::onPlayMerge.Subscribe(hub_, [this](const std::vector<int>& valid) { OnEnterTutorialMerge(valid); });
    Tutorial::onStopMerge.Subscribe(hub_, [this] { OnExitTutorialMerge(); });
    MainController::onPlayTutorialPointButtonFeature.Subscribe(hub_, [this](FeatureType) { DisableRayCast(); });
    MainController::onStopTutorialPointButtonFeature.Subscribe(hub_, [this] { EnableRayCast(); });
    MainController::on2FingersOnCamp.Subscribe(hub_, [this] {
        DisableRayCast();
        SetInitialState();
    });
    MainController::onLess2FingersOnCamp.Subscribe(hub_, [this] { EnableRayCast(); });
}

void SlotUnit::OnDestroy() { hub_.Clear(); }

UnitGroup* SlotUnit::Unit() const { return _unit.Get(); }

Image* SlotUnit::Tile() const { return _img.Path().empty() ? Object().GetComponent<Image>() : _img.Get(); }

GameObject& SlotUnit::UnitParent() const {
    GameObject* parent = _unitParent.Get();
    return parent ? *parent : Object();
}

void SlotUnit::Adopt(GameObject& troop) const { troop.SetParent(&UnitParent()); }

// The old troop is destroyed before the new one is built, so a null record or a template without a
// UnitGroup leaves the slot empty rather than with its former troop.
void SlotUnit::LoadUnit(const UnitGroupInfo* data) {
    Empty();
    if (!data) return;
    const std::string path = AssetManager::UnitPrefabPath(data->unitClass, data->level);
    GameObject* troop = GetWorld().GetTemplates().Instantiate(path, &UnitParent());
    UnitGroup* unit = troop ? troop->GetComponent<UnitGroup>() : nullptr;
    if (!unit) {
        Log::Error(std::string(LogMarker::Designer) + " the troop picture " + path + " has no UnitGroup; slot " +
                   std::to_string(_index) + " stays empty");
        if (troop) troop->Destroy();
        return;
    }
    Adopt(*troop);
    unit->Set(*data);
    unit->SetSkin();
    _unit = ComponentRef<UnitGroup>(troop->Ref(), unit);
    SetInfo(*unit);
}

void SlotUnit::SetInfo(const UnitGroup& unit) {
    if (Text* label = _textUnitClass.Get()) label->SetValue(UpperCase(UnitClassExtensions::GetName(unit.unitClass)));
    Image* badge = _iconLevel.Get();
    if (!badge) return;
    // The cast also covers levels below 1: level 0 gives -1, which becomes a huge unsigned number,
    // fails the range check and hides the badge.
    const std::size_t icon = static_cast<std::size_t>(unit.level - 1);
    if (icon >= _unitLevelIconSource->size()) {
        HideBadge();
        return;
    }
    badge->sprite = _unitLevelIconSource.Get()[icon];
    badge->SetNativeSize();
    badge->Object().SetActive(true);
}

void SlotUnit::HideBadge() {
    if (Image* badge = _iconLevel.Get()) badge->Object().SetActive(false);
}

void SlotUnit::ShowInfo() {
    if (Text* label = _textUnitClass.Get()) label->Object().SetActive(true);
}

void SlotUnit::HideInfo() {
    if (Text* label = _textUnitClass.Get()) label->Object().SetActive(false);
}

// Stores the opacity as well as applying it, so that ShowTile can bring it back after HideTile has
// set the tile's alpha to zero.
void SlotUnit::SetTransparent(float alpha) {
    _transparent = alpha;
    if (Image* tile = Tile()) tile->color = tile->color.WithAlpha(alpha);
}

float SlotUnit::TileOpacity() const {
    const Image* tile = Tile();
    return tile ? tile->color.Alpha() : _transparent;
}

void SlotUnit::ShowTile() {
    if (Image* tile = Tile()) tile->color = Color::White().WithAlpha(_transparent);
}

void SlotUnit::HideTile() {
    if (Image* tile = Tile()) tile->color = Color::White().WithAlpha(0.0f);
}

void SlotUnit::SetTileSprite(const std::string& sprite) {
    if (Image* tile = Tile()) tile->sprite = sprite;
}

void SlotUnit::OnDeselect() { SetTileSprite(_imgInactive); }

// Undoes what hovering did to the cell. OnPointerEnter writes the dragged troop's class and level
// here, so SetInfo has to restore those of the troop that the slot holds.
void SlotUnit::SetInitialState() {
    SetTileSprite(_imgInactive);
    // The cell a troop is dragged from shows no badge until the troop lands.
    const UnitGroup* unit = Unit();
    if (unit && Camp::s_slotIndexSelected != _index)
        SetInfo(*unit);
    else
        HideBadge();
    HideInfo();
}

void SlotUnit::Empty() {
    if (UnitGroup* unit = Unit()) unit->Object().Destroy();
    _unit = {};
    HideBadge();
}

void SlotUnit::Upgrade() {
    const UnitGroup* unit = Unit();
    if (!unit) return;
    if (unit->level >= GameConstant::MAX_UNIT_LEVEL) {
        Log::Error(std::string(LogMarker::Dev) + " level > GameConstant.MAX_UNIT_LEVEL");
        return;
    }
    // Both arguments are read from the old troop before LoadUnit destroys it; unit must not be
    // used after this call.
    LoadUnit(MainModel::unitSystem.Find(unit->unitClass, unit->level + 1));
}

// Entering other cells has moved the object under their parents while _unit still pointed to it,
// so re-parenting is enough to bring it home.
void SlotUnit::KeepUnit() {
    if (UnitGroup* unit = Unit()) Adopt(unit->Object());
}

// Unlike Empty, this never destroys the troop held before; it only drops the reference, so a troop
// can pass from one slot to another. With a troop given, the label and badge are not refreshed
// here and need SetInfo or SetInitialState.
void SlotUnit::SetUnit(UnitGroup* newUnit) {
    if (!newUnit) {
        _unit = {};
        HideBadge();
        return;
    }
    _unit = ComponentRef<UnitGroup>(newUnit->Object().Ref(), newUnit);
    Adopt(newUnit->Object());
}

void SlotUnit::ShowIdenticalEffect() { _effectIdenticalUnit.SetActive(true); }
void SlotUnit::HideIdenticalEffect() { _effectIdenticalUnit.SetActive(false); }

void SlotUnit::ShowMergeEffect(const UnitGroup& unitOnDrag) {
    const UnitGroup* unit = Unit();
    // The dragged troop still belongs to its source slot, so the pointer comparison keeps that
    // slot from offering a merge with itself.
    if (unit && unit != &unitOnDrag && unit->Equal(&unitOnDrag)) _effectCanMerge.SetActive(true);
}

void SlotUnit::HideMergeEffect() { _effectCanMerge.SetActive(false); }

void SlotUnit::PlayMergeEffect() {
    ShowEffect(_effectMerge.Ref());
    TweenManager& tweens = GetWorld().Tweens();
    if (GameObject* effect = _effectMerge.Get())
        if (GameObject* flash = effect->Find("flash"))
            if (auto* image = flash->GetComponent<Image>()) {
                // Ends tweens left from an earlier merge before resetting opacity and scale;
                // otherwise they would go on changing the same values as the new ones.
                tweens.KillTarget(flash);
                image->color = image->color.WithAlpha(1.0f);
                flash->SetLocalScale({kFlashStartScale, kFlashStartScale});
                tweens.Start(tweens::ScaleTo(*flash, {kFlashEndScale, kFlashEndScale}, kFlashSeconds));
                tweens.Start(tweens::Fade(*image, 0.0f, kFlashSeconds));
            }
    if (UnitGroup* unit = Unit()) {
        GameObject& troop = unit->Object();
        tweens.KillTarget(&troop);
        troop.SetLocalScale({kPopScale, kPopScale});
        TweenDef pop = tweens::ScaleTo(troop, {1.0f, 1.0f}, kPopSeconds);
        // OutBack overshoots the target, so the troop grows from 0.6 to slightly above full size
        // and settles at 1.0.
        pop.ease = Ease::OutBack;
        tweens.Start(std::move(pop));
    }
}

void SlotUnit::DisableRayCast() {
    if (Image* tile = Tile()) tile->raycastTarget = false;
}

void SlotUnit::EnableRayCast() {
    if (Image* tile = Tile()) tile->raycastTarget = true;
}

void SlotUnit::Activate() {
    SetEnabled(true);
    _iconLock.SetActive(false);
}

void SlotUnit::OnEnterTutorialMerge(const std::vector<int>& validIndexes) {
    // Locks the slot unless its index is listed: with {6, 7}, slot 3 locks and slot 6 stays open.
    // An empty list locks every slot that hears the event.
    isLock = std::find(validIndexes.begin(), validIndexes.end(), _index) == validIndexes.end();
}

void SlotUnit::OnExitTutorialMerge() { isLock = false; }

bool SlotUnit::IsDragFinger(const PointerEvent& event) const {
    // s_dragFinger keeps its value after a drop, so the selected index is tested too; without it a
    // later touch with the same finger id would count as a drag.
    return Camp::s_slotIndexSelected >= 0 && event.finger == s_dragFinger;
}

void SlotUnit::OnPointerDown(const PointerEvent& event) {
    // Each press is counted, even on an empty slot, to match the decrement in OnPointerUp. A
    // second finger never picks up a troop; it turns camp ray casting off instead.
    if (++Camp::s_nFingersOn > 1) {
        MainController::DisableRaycastOnCamp();
        return;
    }
    // In deploy mode a tap exchanges this cell's troop, possibly none, with the chosen barrack
    // troop, and no drag begins.
    if (Camp::s_isDeploy) {
        if (!Camp::s_unitGroupDeployed) {
            Log::Error(std::string(LogMarker::Dev) + " deploy mode without a barrack troop");
            return;
        }
        MainController::SwapUnitBetweenCampAndBarrack(_index, Unit(), Camp::s_unitGroupDeployedIndex,
                                                      Camp::s_unitGroupDeployed);
        return;
    }
    UnitGroup* unit = Unit();
    if (!unit) return;
    HideIdenticalEffect();
    s_dragFinger = event.finger;
    Camp::OnDragUnit(_index, unit->Object());
    MainController::OnDragUnit(*unit);
    // Makes this cell the destination until another is entered, so a press and release without
    // movement sends the troop back to where it stood.
    Camp::s_slotIndexPointerOn = _index;
    SetTileSprite(_imgActive);
    unit->OnSelect();
    ShowInfo();
    HideBadge();
}

void SlotUnit::OnPointerEnter(const PointerEvent& event) {
    if (!IsDragFinger(event)) return;
    SetTileSprite(_imgActive);
    GameObject* troop = Camp::s_unitOnDrag.Get();
    if (troop) Adopt(*troop);
    Camp::s_slotIndexPointerOn = _index;
    if (const UnitGroup* dragged = troop ? troop->GetComponent<UnitGroup>() : nullptr) SetInfo(*dragged);
    ShowInfo();
}

void SlotUnit::OnPointerExit(const PointerEvent& event) {
    if (IsDragFinger(event)) SetInitialState();
}

void SlotUnit::OnPointerUp(const PointerEvent&) {
    // Clamped at zero so that a release without a counted press cannot make the count negative.
    // Going from two fingers to one gives 1, which already turns ray casting back on.
    Camp::s_nFingersOn = std::max(0, Camp::s_nFingersOn - 1);
    if (Camp::s_nFingersOn <= 1) MainController::EnableRaycastOnCamp();
    if (Camp::s_slotIndexSelected < 0) return;
    // Whichever finger lifts first puts the dragged troop down, even one that went down
    // on an empty slot.
    if (GameObject* troop = Camp::s_unitOnDrag.Get())
        if (auto* dragged = troop->GetComponent<UnitGroup>()) dragged->OnDeselect();
    MainController::MoveUnit(Camp::s_slotIndexPointerOn);
    Camp::OnDropUnit();
}

}  // namespace korvane
