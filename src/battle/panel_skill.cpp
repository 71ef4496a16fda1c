/*
 * Offers team-skill buttons for the troop classes the player's formation qualifies for and runs
 * what a tap sets off. Init moves each earned button into a side panel; a tap triggers the
 * soldiers, shows the intro and freezes the battle, and the intro's Complete notice unfreezes it
 * and hides the screen. Two of the skills also start a countdown that ends in an expiry call and
 * stands still while the battle is frozen.
 */
#include "battle/panel_skill.h"

#include <cmath>

#include "battle/battle_field.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/render/canvas_mapping.h"
#include "engine/scene.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {
constexpr float kCountdownTick = 0.1f;
constexpr std::string_view kSimulatorScene = "Simulator";

}  // namespace

void PanelSkill::Awake() {
    for (Skill& skill : skills_) {
        GameObject* button = skill.button.Get();
        if (!button) continue;
        if (auto* control = button->GetComponent<Button>()) {
            const std::string unitClass(skill.unitClass);
            control->onClick.Subscribe(buttons_, [this, unitClass] { SkillOnClick(unitClass); });
        }
    }
}

void PanelSkill::Start() {
    const Scene* scene = Object().GetScene();
    if (MainModel::level <= 1 && !(scene && scene->Name() == kSimulatorScene)) Object().SetActive(false);
}

// Subscribes to the intro once, on the first call that finds its state; a second subscription
// would run OnEndScreenSkill twice per intro. The graphic is returned even without a state, so
// callers check State() themselves.
SkeletonGraphic* PanelSkill::Intro() {
    GameObject* screen = _screenSkill.Get();
    SkeletonGraphic* intro = screen ? screen->GetComponent<SkeletonGraphic>() : nullptr;
    if (!intro || !intro->State()) return intro;
    // The intro wakes (and loads) the first time it is shown; listen from then on.
    if (!introHeard_) {
        introHeard_ = true;
        intro->State()->Notices().Subscribe(intro_, [this](TrackEntry& entry, const AnimationNotice& notice) {
            if (notice.type == AnimationNoticeType::Complete) OnEndScreenSkill(entry);
        });
    }
    return intro;
}

// Goes by the level alone, without the exception Start makes for the simulator scene.
bool PanelSkill::isHaveSkill() const { return _nSkills > 0 && MainModel::level > 1; }

PanelSkill::Skill* PanelSkill::FindSkill(std::string_view unitClass) {
    for (Skill& skill : skills_)
        if (skill.unitClass == unitClass) return &skill;
    return nullptr;
}

void PanelSkill::Init() {
    const Formation* army = BattleField::Instance ? BattleField::Instance->playerFormation : nullptr;
    if (!army) return;
    for (Skill& skill : skills_) {
        const auto stat = army->troopStats.find(std::string(skill.unitClass));
        // Three troops or a level 5 one earn the skill: two at level 4 do not, one at level 5
        // does. The offered flag keeps a repeated Init from placing a button twice.
        if (skill.offered || stat == army->troopStats.end() || (stat->second.count <= 2 && stat->second.maxLevel < 5))
            continue;
        skill.offered = true;
        if (GameObject* button = skill.button.Get()) AddSkill(*button);
    }
}

void PanelSkill::AddSkill(GameObject& button) {
    ++_nSkills;
    // Buttons one to three go right at y 0, -200 and -400; the fourth opens the left panel at 0.
    const bool left = _nSkills > 3;
    GameObject* panel = (left ? _panelLeft : _panelRight).Get();
    if (!panel) return;
    button.SetParent(panel, false);
    int& placed = left ? leftCount_ : rightCount_;
    if (auto* layout = button.GetComponent<RectTransform>()) layout->anchoredPosition = {0.0f, -kButtonSpacing * static_cast<float>(placed)};
    ++placed;
    button.SetActive(true);
}

void PanelSkill::SkillOnClick(const std::string& unitClass) {
    if (MainModel::isFirstTimeShowSkill) {
        InactiveTutorial();
        GameController::UnFreezeBattle();
    }
    GameController::DoSkillTeamate(unitClass);
    // The screen must be active before Intro() is asked, since its state exists only once it has
    // woken; otherwise the first tap would play no intro and its end would not unfreeze the
    // battle.
    if (GameObject* screen = _screenSkill.Get()) screen->SetActive(true);
    if (Skill* skill = FindSkill(unitClass)) {
        if (GameObject* button = skill->button.Get()) {
            if (GameObject* icon = button->Find("icon"))
                if (auto* image = icon->GetComponent<Image>()) image->color = Color{255, 255, 255, 77};
            // Makes the skill usable once: nothing in this class enables the button again.
            if (auto* control = button->GetComponent<Button>()) control->SetInteractable(false);
        }
        if (SkeletonGraphic* intro = Intro(); intro && intro->State()) intro->State()->SetAnimation(0, skill->introAnimation, false);
        if (unitClass == "SwordMan") CountTimeSkill(unitClass, _skillSwordmanTime);
        if (unitClass == "IronGuard") CountTimeSkill(unitClass, _skillIronguardTime);
    }
    GameController::FreezeBattle();
    AudioManager::Instance().Play("skill-intro");
}

void PanelSkill::OnEndScreenSkill(TrackEntry& /*entry*/) {
    GameController::UnFreezeBattle();
    if (GameObject* screen = _screenSkill.Get()) screen->SetActive(false);
}

void PanelSkill::CountTimeSkill(const std::string& unitClass, float time) { StartRoutine(ICountTimeSkill(unitClass, time)); }

// unitClass is taken by value because the coroutine can outlive the caller's string.
Routine PanelSkill::ICountTimeSkill(std::string unitClass, float time) {
    // 3.0 seconds plus 1.5 extra make 45 ticks; the small subtraction keeps a quotient a hair
    // above 45 from rounding up to 46.
    int ticks = static_cast<int>(std::ceil((time + kExtraSkillSeconds) / kCountdownTick - 1e-3f));
    while (ticks > 0) {
        co_await WaitSeconds{kCountdownTick};
        if (!BattleField::Instance || !BattleField::Instance->isFreeze) --ticks;
    }
    GameController::ExpireSkillTeamate(unitClass);
}

void PanelSkill::ActiveTutorial() {
    GameObject* right = _panelRight.Get();
    // AddSkill fills the right panel before the left, so the button to point at is looked for
    // there.
    GameObject* first = right && right->ChildCount() > 0 ? &right->Child(0) : nullptr;
    if (GameObject* mask = _maskTutorial.Get()) {
        if (auto* cutout = mask->GetComponent<CutoutMaskUI>()) cutout->SetHole(first);
        mask->SetActive(true);
    }
    if (GameObject* hand = _handTutorial.Get()) {
        // The hand stays above the mask and points at the button from the screen's middle,
        // level with it, so it stays clear of the caption below.
        auto* layout = hand->GetComponent<RectTransform>();
        const auto* button = first ? first->GetComponent<RectTransform>() : nullptr;
        if (button && layout) {
            const Vec2 target = RectTransform::PlacementOf(*first).CanvasCenter();
            const Vec2 parentCenter = hand->Parent() ? RectTransform::PlacementOf(*hand->Parent()).CanvasCenter() : Vec2{};
            const Tutorial::HandPlacement beside = Tutorial::HandBeside(button->sizeDelta, target.x > kCanvasWidth * 0.5f);
            // The position counts from the parent's centre, so a target at x 500 under a parent
            // centred at 400 gives 100 plus the hand's offset. Only x takes the offset, which
            // keeps the hand level with the button.
            layout->anchoredPosition = target - parentCenter + Vec2{beside.offset.x, 0.0f};
            if (GameObject* picture = hand->Find("picture"))
                picture->SetLocalScale({beside.mirrored ? -1.0f : 1.0f, picture->transform.localScale.y});
        }
        hand->SetActive(true);
    }
}

void PanelSkill::InactiveTutorial() {
    if (GameObject* mask = _maskTutorial.Get()) mask->SetActive(false);
    if (GameObject* hand = _handTutorial.Get()) hand->SetActive(false);
}

}  // namespace korvane
