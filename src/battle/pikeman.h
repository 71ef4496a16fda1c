#pragma once

#include <string>

#include "battle/unit.h"
#include "engine/object_ref.h"

namespace korvane {

class Spear;

// Team skill: a thrust whose spear hits every enemy in its reach.
//
// Template fields: those of Unit, plus "spear" (path of the child with the Spear).
class Pikeman : public UnitOf<Pikeman, UnitClass::Pikeman> {
public:
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { Action(); }

private:
    std::string spearPath_ = "spear";
    ComponentRef<Spear> _spear;
};

}  // namespace korvane
