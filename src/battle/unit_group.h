#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"

namespace korvane {

class JsonReader;
struct UnitGroupInfo;

// The troop record of one formation or camp slot: class, level and the statistics its
// soldiers fight with, and on the home screens the troop's figures. Class Null is an
// empty slot.
//
// Template fields: "unitClass" (member name, "Null" for none), "level".
class UnitGroup : public ComponentOf<UnitGroup> {
public:
    UnitClass unitClass = UnitClass::Null;
    int level = 1;
    int damage = 0;
    int health = 0;
    int count = 0;

    // Copies a troop record.
    void Set(const UnitGroupInfo& info);
    // Fills damage, health and count from the unit table for this class and level; an
    // unknown pair is logged for the designer and leaves the slot empty.
    void Set();
    void SetDefault();
    // Every figure below shows the skin of this level ("blue_<level>") from its setup pose.
    void SetSkin();
    // Every figure below runs in place (popups that show a troop).
    void AutoAnimate();

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
