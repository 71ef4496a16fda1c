#include "battle/sword_man.h"

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"

namespace korvane {

void SwordMan::Read(const nlohmann::json& fields, JsonReader& reader) {
    Unit::Read(fields, reader);
    reader.Read(fields, "speedRush", _speedRush);
}

void SwordMan::OnCompleteSkill() {
    _realSpeed = _speedRush;
    SetSkeletonTimeScale(2.0f);
    Action();
}

void SwordMan::ExpireSkillTeamate(const std::string& unitClass) {
    if (team != Team::Player || isDead() || unitClass != ClassName()) return;
    _realSpeed = _speed;
    SetSkeletonTimeScale(1.0f);
}

}  // namespace korvane
