#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class SkeletonGraphic;
class TrackEntry;

// The team-skill buttons of a battle: one per skill the army has earned (three troops of
// the class, or one of level 5), each usable once. A tap freezes the battle under a
// full-screen intro and makes every living player soldier of that class perform its skill.
// The first time, a tutorial freezes the battle and points at the first button.
class PanelSkill : public ComponentOf<PanelSkill> {
public:
    static constexpr float kExtraSkillSeconds = 1.5f;
    static constexpr float kButtonSpacing = 200.0f;  // room for each caption

    // Offers every skill the army has earned and not been offered yet (the simulator asks
    // again as troops join).
    void Init();
    void SkillOnClick(const std::string& unitClass);
    void CountTimeSkill(const std::string& unitClass, float time);
    void ActiveTutorial();
    void InactiveTutorial();
    void OnEndScreenSkill(TrackEntry& entry);

    bool isHaveSkill() const;
    int SkillCount() const { return _nSkills; }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Skill {
        std::string_view unitClass;
        std::string_view introAnimation;
        PartObject button;
        bool offered = false;
    };

    void AddSkill(GameObject& button);
    Routine ICountTimeSkill(std::string unitClass, float time);
    Skill* FindSkill(std::string_view unitClass);
    SkeletonGraphic* Intro();

    PartObject _screenSkill{this, "screenSkill", "screenSkill"};
    PartObject _panelRight{this, "panelRight", "panelRight"};
    PartObject _panelLeft{this, "panelLeft", "panelLeft"};
    // A panel may go without the first-time tutorial.
    PartObject _handTutorial{this, "handTutorial", "handTutorial", Need::Optional};
    PartObject _maskTutorial{this, "maskTutorial", "maskTutorial", Need::Optional};
    std::array<Skill, 4> skills_{{
        {"Archer", "archer_skill", {this, "btnSkillArcher", "btnSkillArcher"}},
        {"SwordMan", "sword_skill", {this, "btnSkillSwordman", "btnSkillSwordman"}},
        {"IronGuard", "defender_skill", {this, "btnSkillIronguard", "btnSkillIronguard"}},
        {"Pikeman", "pike_skill", {this, "btnSkillPikeman", "btnSkillPikeman"}},
    }};
    // Seconds.
    Field<float> _skillSwordmanTime{this, "skillSwordmanTime", 3.0f};
    Field<float> _skillIronguardTime{this, "skillIronguardTime", 3.0f};

    int _nSkills = 0;
    int rightCount_ = 0;
    int leftCount_ = 0;
    bool introHeard_ = false;
    Subscriptions buttons_;
    Subscriptions intro_;
};

}  // namespace korvane
