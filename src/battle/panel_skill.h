#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;
class SkeletonGraphic;
class TrackEntry;

// The team-skill buttons of a battle: one per skill the army has earned (three troops of
// the class, or one of level 5), each usable once. A tap freezes the battle under a
// full-screen intro and makes every living player soldier of that class perform its skill.
// The first time, a tutorial freezes the battle and points at the first button.
//
// Template fields (paths of objects): "screenSkill", "panelRight", "panelLeft",
// "btnSkillArcher", "btnSkillSwordman", "btnSkillIronguard", "btnSkillPikeman",
// "handTutorial", "maskTutorial"; and "skillSwordmanTime", "skillIronguardTime" (seconds).
class PanelSkill : public ComponentOf<PanelSkill> {
public:
    static constexpr float kExtraSkillSeconds = 1.5f;
    static constexpr float kButtonSpacing = 170.0f;
    static constexpr Vec2 kHandOffset{-40.0f, -70.0f};

    void Init();
    void SkillOnClick(const std::string& unitClass);
    void CountTimeSkill(const std::string& unitClass, float time);
    void ActiveTutorial();
    void InactiveTutorial();
    void OnEndScreenSkill(TrackEntry& entry);

    bool isHaveSkill() const;
    int SkillCount() const { return _nSkills; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;

private:
    struct Skill {
        std::string_view unitClass;
        std::string_view introAnimation;
        std::string_view field;  // the template field, also the default path
        std::string path;
        ObjectRef button;
    };

    void AddSkill(GameObject& button);
    Routine ICountTimeSkill(std::string unitClass, float time);
    Skill* FindSkill(std::string_view unitClass);
    SkeletonGraphic* Intro();

    std::array<Skill, 4> skills_{{
        {"Archer", "archer_skill", "btnSkillArcher", "btnSkillArcher", {}},
        {"SwordMan", "sword_skill", "btnSkillSwordman", "btnSkillSwordman", {}},
        {"IronGuard", "defender_skill", "btnSkillIronguard", "btnSkillIronguard", {}},
        {"Pikeman", "pike_skill", "btnSkillPikeman", "btnSkillPikeman", {}},
    }};
    std::string screenSkillPath_ = "screenSkill";
    std::string panelRightPath_ = "panelRight";
    std::string panelLeftPath_ = "panelLeft";
    std::string handPath_ = "handTutorial";
    std::string maskPath_ = "maskTutorial";
    float _skillSwordmanTime = 3.0f;
    float _skillIronguardTime = 3.0f;

    ObjectRef _screenSkill;
    ObjectRef _panelRight;
    ObjectRef _panelLeft;
    ObjectRef _handTutorial;
    ObjectRef _maskTutorial;
    int _nSkills = 0;
    int rightCount_ = 0;
    int leftCount_ = 0;
    bool introHeard_ = false;
    Subscriptions buttons_;
    Subscriptions intro_;
};

}  // namespace korvane
