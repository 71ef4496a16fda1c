/*
 * Checks the battle scene's layout by comparing boxes: skill buttons, captions, the start band,
 * the guide's hand and the soldiers are all expressed in canvas units and tested for overlap.
 * Interface boxes come from RectTransform, while Figure takes a soldier's world position through
 * the battle camera. OpenWideBattle fills the level and the camp and then loads the scene, so a
 * test sets the screen shape or tutorial flag before calling it. The fixture saves the screen and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "game_world.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_field.h"
#include "battle/battle_framing.h"
#include "battle/game_play_scene.h"
#include "battle/unit.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_mapping.h"
#include "engine/render/scene_walk.h"
#include "engine/screen.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/rect_transform.h"

namespace korvane {
namespace {

constexpr int kLastLevel = 119;
constexpr const char* kPanels = "IngameScene/Canvas/panelSkill";
const std::vector<std::string> kSkills = {"btnSkillArcher", "btnSkillSwordman", "btnSkillIronguard", "btnSkillPikeman"};

// Both sides of the shared area must be above zero, so boxes that only touch do not overlap: one
// spanning x 0 to 10 and one spanning 10 to 20 share a width of 0.
bool Overlap(const RectF& a, const RectF& b) {
    const RectF both = SceneWalk::Intersect(a, b);
    return both.w > 0.0f && both.h > 0.0f;
}

// The shipped battle scene with the widest armies there are: the last level's, a troop in
// every slot, against a camp as full, whose troops earn all four team skills.
class SkillButtonsFlowTest : public testing::GameWorld {
protected:
    SkillButtonsFlowTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        GameWorld::SetUp();
        saved_ = Screen();
    }
    void TearDown() override {
        // The screen is shared state. Without this the last shape tried, 960x720, would stay in
        // force for the tests that follow.
        Screen() = saved_;
        GameWorld::TearDown();
    }

    void OpenWideBattle() {
        // The four classes that kSkills names each appear twice here, at levels 5 and 4, which is
        // what earns all four buttons.
        const std::vector<std::string> camp = {"SwordMan-5", "Archer-5", "IronGuard-5", "Pikeman-5", "Gandalf-4",
                                               "Viking-4",   "Ninja-4",  "Orc-4",       "Boomer-4",  "Archer-4",
                                               "Shotgun-4",  "SwordMan-4", "IronGuard-4", "Gandalf-4", "Pikeman-4"};
        MainModel::level = kLastLevel;
        // The number of slots has to match the list above, since the loop writes one slot for each
        // name without checking the bound.
        MainModel::campData.assign(15, nullptr);
        for (std::size_t i = 0; i < camp.size(); ++i) MainModel::campData[i] = MainModel::unitSystem.TryFind(camp[i]);
        world_.LoadScene(std::string(GameConstant::SCENE_GAME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
    }

    // A shown skill button with its caption, on the canvas.
    std::vector<RectF> ShownSkills() const {
        // Each shown button adds two boxes, its face and then its caption, so four buttons give
        // eight. Both side panels are searched, and a button shown in both would be counted twice
        // and break that total.
        std::vector<RectF> shown;
        for (const char* side : {"panelRight", "panelLeft"})
            for (const std::string& skill : kSkills)
                if (const GameObject* button = world_.Find(std::string(kPanels) + "/" + side + "/" + skill);
                    button && button->ActiveInHierarchy()) {
                    const RectF face = RectTransform::PlacementOf(*button).CanvasBounds();
                    const RectF caption = RectTransform::PlacementOf(*button->Find("caption")).CanvasBounds();
                    shown.push_back(face);
                    shown.push_back(caption);
                }
        return shown;
    }

    // The canvas box of a soldier's figure through the battle camera.
    RectF Figure(const Unit& unit) const {
        const GameObject& eye = *world_.Find("IngameScene/camera");
        // The canvas size is passed as the target size, so the mapped points are already in canvas
        // units and need no scaling for the screen shape.
        const WorldMapping mapping = Camera2D::Mapping(eye.WorldPosition(), eye.GetComponent<Camera2D>()->orthographicSize,
                                                       static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
        const Vec2 foot = unit.Position();
        const Vec2 a = mapping.ToTarget({foot.x - BattleFraming::kFigureHalfWidth, foot.y - BattleFraming::kFootRoom});
        const Vec2 b = mapping.ToTarget({foot.x + BattleFraming::kFigureHalfWidth, foot.y + BattleFraming::kFigureHeight});
        // The mapping counts y downward and the canvas counts it upward, so the lower edge is the
        // canvas height minus the larger y. On a canvas 720 high, points at y 600 and 500 give a
        // box that starts at 120 and is 100 high.
        return {std::min(a.x, b.x), kCanvasHeight - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

private:
    ScreenInfo saved_;
};

// At every screen shape the four skill buttons and their captions stay on the canvas, and
// no soldier of the widest armies stands under one of them or under the TAP TO START band.
TEST_F(SkillButtonsFlowTest, NoSoldierStandsUnderASkillButtonOrTheTapBandAtAnyScreenShape) {
    // The shapes are 16:9, the wider 19.5:9 and the narrower 4:3, all with the same height, so
    // what varies is the room at the sides.
    const struct {
        int width, height;
    } shapes[] = {{1280, 720}, {1560, 720}, {960, 720}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen().width = shape.width;
        Screen().height = shape.height;
        OpenWideBattle();
        const std::vector<RectF> skills = ShownSkills();
        // Without this count a missing button would go unnoticed, because the overlap checks below
        // would have fewer boxes to fail on.
        ASSERT_EQ(skills.size(), 8u) << "four buttons, each with its caption";
        for (const RectF& skill : skills) {
            EXPECT_GE(skill.x, 0.0f);
            EXPECT_LE(skill.x + skill.w, kCanvasWidth);
        }
        const GameObject* band = world_.Find("IngameScene/Canvas/panelTapToStart/banner");
        ASSERT_TRUE(band && band->ActiveInHierarchy());
        const RectF tapBand = RectTransform::PlacementOf(*band).CanvasBounds();
        // Makes sure the armies are really there: with few or no units the loop below would pass
        // without proving anything.
        ASSERT_GT(BattleField::Instance->allUnits.size(), 100u);
        // Each soldier is compared with the eight skill boxes and the tap band, and the message
        // names the one that stands in the way.
        for (const Unit* unit : BattleField::Instance->allUnits) {
            for (const RectF& skill : skills)
                EXPECT_FALSE(Overlap(Figure(*unit), skill))
                    << unit->Object().Path() << " stands under a skill button at x " << skill.x;
            EXPECT_FALSE(Overlap(Figure(*unit), tapBand)) << unit->Object().Path() << " stands under the tap band";
        }
    }
}

// The first skill's guide points at its button from the screen's middle, the hand clear of
// the button's caption.
TEST_F(SkillButtonsFlowTest, TheSkillGuidesHandStandsBesideTheButtonClearOfItsCaption) {
    // Set before the battle is opened, so the guide is due in this run.
    MainModel::isFirstTimeShowSkill = true;
    OpenWideBattle();
    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/panelTapToStart").ok);
    // Goes a little past the guide's delay, so the hand is already on show when it is looked up.
    driver_.StepSeconds(GamePlayScene::kSkillTutorialDelaySeconds + 0.2f);
    const GameObject* hand = world_.Find(std::string(kPanels) + "/handTutorial");
    ASSERT_TRUE(hand && hand->ActiveInHierarchy());
    // The hand is measured against the first child of the right panel, the button the guide points
    // at.
    const GameObject& first = world_.Find(std::string(kPanels) + "/panelRight")->Child(0);
    const RectF button = RectTransform::PlacementOf(first).CanvasBounds();
    const RectF pointer = RectTransform::PlacementOf(*hand).CanvasBounds();
    // The hand's centre is compared, not its right edge, so its fingertip may reach over the
    // button: a hand at x 100 with width 80 has its centre at 140, which must be left of the
    // button's edge.
    EXPECT_LT(pointer.x + pointer.w * 0.5f, button.x) << "on the button's left, toward the middle";
    const RectF caption = RectTransform::PlacementOf(*first.Find("caption")).CanvasBounds();
    EXPECT_FALSE(Overlap(pointer, caption)) << "hand x " << pointer.x << ".." << pointer.x + pointer.w << ", y "
                                            << pointer.y << ".." << pointer.y + pointer.h << "; caption x " << caption.x
                                            << ".." << caption.x + caption.w << ", y " << caption.y;
    // A negative x scale flips the picture, so its sign alone tells which way the hand points.
    EXPECT_LT(hand->Find("picture")->transform.localScale.x, 0.0f) << "mirrored, pointing right";
}

}  // namespace
}  // namespace korvane
