/*
 * Holds the class, level, stats and count of a troop group and shows it through skeleton graphics.
 * Class and level form the key: Set() looks up the rest in MainModel's unit table, and Upgrade
 * raises the level and looks it up again. StandFigure builds a figure from a template, fills it
 * and dresses it. The class Null marks an empty slot.
 */
#include "battle/unit_group.h"

#include <nlohmann/json.hpp>

#include "data/asset_manager.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "engine/json_reader.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void UnitGroup::Set(const UnitGroupInfo& info) {
    unitClass = info.unitClass;
    level = info.level;
    damage = info.damage;
    health = info.health;
    count = info.count;
}

// Class and level must be set first. The count is overwritten along with the stats, and a pair not
// in the table empties the slot, so no old stats remain.
void UnitGroup::Set() {
    if (unitClass == UnitClass::Null) return;
    const UnitGroupInfo* info = MainModel::unitSystem.TryFind(unitClass, level);
    if (!info) {
        Log::Error(std::string(LogMarker::Designer) + " there is no troop " + TroopText(unitClass, level) +
                   " in the unit table; its slot stays empty");
        SetDefault();
        return;
    }
    Set(*info);
}

void UnitGroup::SetDefault() {
    unitClass = UnitClass::Null;
    level = 1;
    damage = health = count = 0;
}

// A level beyond the table empties the group through Set, so callers need to know that the next
// level exists.
void UnitGroup::Upgrade() {
    level = level + 1;
    Set();
}

// A group at MAX_UNIT_LEVEL equals nothing, not even itself. Stats and count are not compared.
bool UnitGroup::Equal(const UnitGroup* other) const {
    return other && level != GameConstant::MAX_UNIT_LEVEL && unitClass == other->unitClass && level == other->level;
}

UnitGroupInfo* UnitGroup::data() const { return MainModel::unitSystem.TryFind(unitClass, level); }

UnitGroup* UnitGroup::StandFigure(GameObject& keeper, const UnitGroupInfo& troop) {
    GameObject* figure =
        keeper.GetWorld().GetTemplates().Instantiate(AssetManager::UnitPrefabPath(troop.unitClass, troop.level), &keeper);
    UnitGroup* group = figure ? figure->GetComponent<UnitGroup>() : nullptr;
    if (group) {
        // The values go in first because SetSkin builds the skin name from the level.
        group->Set(troop);
        group->SetSkin();
    }
    return group;
}

void UnitGroup::SetSkin() {
    std::vector<SkeletonGraphic*> views;
    Object().GetComponentsInChildren(views, true);
    for (SkeletonGraphic* view : views) {
        view->Player().SetSkin(std::string(GameConstant::SKIN_BLUE) + std::to_string(level));
        if (Skeleton* skeleton = view->GetSkeleton()) skeleton->SetSlotsToSetupPose();
    }
}

void UnitGroup::OnSelect() {
    // The raise is added to the current place, while OnDeselect returns to (0, 0). Selecting twice
    // raises the figure twice, and one OnDeselect undoes both.
    if (auto* layout = Object().GetComponent<RectTransform>()) layout->anchoredPosition.y += kRaise;
    Animate(GameConstant::ANIM_UNIT_FLY);
}

void UnitGroup::OnDeselect() {
    if (auto* layout = Object().GetComponent<RectTransform>()) layout->anchoredPosition = {};
    Animate(GameConstant::ANIM_UNIT_IDLE);
}

void UnitGroup::AutoAnimate() { Animate(GameConstant::ANIM_UNIT_RUN); }

void UnitGroup::Animate(std::string_view animation) {
    std::vector<SkeletonGraphic*> views;
    Object().GetComponentsInChildren(views, true);
    for (SkeletonGraphic* view : views) {
        // A view that has no state yet gets just the start animation; one already running is also
        // switched at once.
        view->Player().SetStartAnimation(std::string(animation), true);
        if (AnimationState* state = view->State()) state->SetAnimation(0, animation, true);
    }
}

void UnitGroup::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::string className;
    if (reader.Read(fields, "unitClass", className)) {
        // "Null" is matched before the parser is asked. An unknown name is reported and leaves
        // unitClass as it was.
        if (className == "Null")
            unitClass = UnitClass::Null;
        else if (auto parsed = ParseUnitClass(className))
            unitClass = *parsed;
        else
            reader.Fail("unknown troop class \"" + className + "\"; the slot stays empty");
    }
}

}  // namespace korvane
