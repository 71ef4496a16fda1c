#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class JsonReader;
struct UnitGroupInfo;

// The troop record of one formation or camp slot: class, level and the statistics its
// soldiers fight with, and on the home screens the troop's figures. Class Null is an
// empty slot.
class UnitGroup : public ComponentOf<UnitGroup> {
public:
    UnitClass unitClass = UnitClass::Null;
    Field<int> level{this, "level", 1};
    int damage = 0;
    int health = 0;
    int count = 0;

    // Copies a troop record.
    void Set(const UnitGroupInfo& info);
    // Fills damage, health and count from the unit table for this class and level; an
    // unknown pair is logged for the designer and leaves the slot empty.
    void Set();
    void SetDefault();
    // One level up, with the statistics of the new level.
    void Upgrade();
    // The two can merge: same class and level, below the top level. False for none.
    bool Equal(const UnitGroup* other) const;
    // The unit table's shared record for this class and level; null when it has none.
    UnitGroupInfo* data() const;
    // Every figure below shows the skin of this level ("blue_<level>") from its setup pose.
    void SetSkin();

    // Stands the troop's figure (its canvas template, in the troop's skin) under keeper;
    // null when the content lacks it.
    static UnitGroup* StandFigure(GameObject& keeper, const UnitGroupInfo& troop);
    // Picked up on the camp: raised by kRaise and flying.
    void OnSelect();
    // Put down: back in place and idle.
    void OnDeselect();
    // Every figure below runs in place (popups that show a troop).
    void AutoAnimate();

    static constexpr float kRaise = 100.0f;

    // "unitClass": the member name, "Null" for none; read here as a name to look up.
    void Read(const nlohmann::json& fields, JsonReader& reader);

private:
    // Loops the animation on track 0 of every figure below, also on figures not loaded yet.
    void Animate(std::string_view animation);
};

}  // namespace korvane
