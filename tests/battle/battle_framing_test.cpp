#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_framing.h"
#include "battle/game_controller.h"
#include "battle_fixture.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_mapping.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace korvane::testing {
namespace {

constexpr RectF kArea{60.0f, 100.0f, 1800.0f, 770.0f};
constexpr float kClosest = 3.6f;
constexpr float kFarthest = 6.0f;
constexpr float kNear = 0.01f;  // canvas units

// Where a world point lands on the canvas (y up) through the view.
Vec2 OnCanvas(const BattleFraming::View& view, Vec2 world) {
    const WorldMapping mapping = Camera2D::Mapping(view.centre, view.size, static_cast<int>(kCanvasWidth),
                                                   static_cast<int>(kCanvasHeight));
    const Vec2 pixel = mapping.ToTarget(world);
    return {pixel.x, kCanvasHeight - pixel.y};
}

// The canvas box of the figures standing at feet.
RectF Figures(const BattleFraming::View& view, const std::vector<Vec2>& feet) {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (Vec2 foot : feet) {
        const Vec2 a = OnCanvas(view, {foot.x - BattleFraming::kFigureHalfWidth, foot.y - BattleFraming::kFootRoom});
        const Vec2 b = OnCanvas(view, {foot.x + BattleFraming::kFigureHalfWidth, foot.y + BattleFraming::kFigureHeight});
        low = {std::min(low.x, a.x), std::min(low.y, a.y)};
        high = {std::max(high.x, b.x), std::max(high.y, b.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

struct FitCase {
    std::string name;
    std::vector<Vec2> feet;
    // How the figures fill the area: "width", "height", "right" (the larger side reaches the
    // area's side) or "closest" (a small army is shown no closer than the closest view).
    std::string fills;
};

// The figures land inside the area, x = 0 and their middle height on its middle, as large
// as the area or the closest view allows.
TEST(BattleFramingFit, TheArmiesFillTheAreaAsFarAsTheViewMayCome) {
    const std::vector<FitCase> cases = {
        {"two long lines", {{-8.0f, 0.4f}, {8.0f, 0.4f}, {-8.0f, -3.4f}, {8.0f, -3.4f}}, "width"},
        {"a deep column", {{-1.0f, 2.5f}, {1.0f, -2.5f}}, "height"},
        {"a longer enemy line", {{-2.0f, 0.0f}, {8.0f, 0.0f}}, "right"},
        {"one soldier off centre", {{3.0f, -1.0f}}, "closest"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleFraming::View view = BattleFraming::Fit(c.feet, kArea, kClosest, kFarthest);
        const RectF drawn = Figures(view, c.feet);
        EXPECT_GE(drawn.x, kArea.x - kNear);
        EXPECT_LE(drawn.x + drawn.w, kArea.x + kArea.w + kNear);
        EXPECT_GE(drawn.y, kArea.y - kNear);
        EXPECT_LE(drawn.y + drawn.h, kArea.y + kArea.h + kNear);
        EXPECT_NEAR(OnCanvas(view, {}).x, kArea.x + kArea.w * 0.5f, kNear);
        EXPECT_NEAR(drawn.y + drawn.h * 0.5f, kArea.y + kArea.h * 0.5f, kNear);
        if (c.fills == "width") {
            EXPECT_NEAR(drawn.w, kArea.w, kNear);
        } else if (c.fills == "right") {
            EXPECT_NEAR(drawn.x + drawn.w, kArea.x + kArea.w, kNear);
        } else if (c.fills == "height") {
            EXPECT_NEAR(drawn.h, kArea.h, kNear);
        } else {
            EXPECT_FLOAT_EQ(view.size, kClosest);
        }
    }
}

TEST(BattleFramingFit, AnArmyWiderThanTheFarthestViewIsShownAtTheFarthestView) {
    const std::vector<Vec2> feet = {{-20.0f, 0.0f}, {20.0f, 0.0f}};
    EXPECT_FLOAT_EQ(BattleFraming::Fit(feet, kArea, kClosest, kFarthest).size, kFarthest);
}

// Controls beside the area at its height narrow it evenly at both sides, the one reaching
// in furthest deciding; controls above or below it, or over its middle, leave it.
TEST(BattleFramingClear, TheAreaNarrowsEvenlyToClearTheControlsBesideIt) {
    const struct {
        const char* name;
        std::vector<RectF> controls;
        float inset;
    } cases[] = {
        {"none", {}, 0.0f},
        {"a column on the right", {{1735.0f, 250.0f, 150.0f, 150.0f}, {1695.0f, 200.0f, 230.0f, 40.0f}}, 165.0f},
        {"one on the left", {{35.0f, 650.0f, 150.0f, 150.0f}}, 125.0f},
        {"both sides", {{35.0f, 650.0f, 150.0f, 150.0f}, {1735.0f, 250.0f, 150.0f, 150.0f}}, 125.0f},
        {"in the top bar", {{1750.0f, 900.0f, 112.0f, 112.0f}}, 0.0f},
        {"under the banner strip", {{600.0f, 0.0f, 720.0f, 90.0f}}, 0.0f},
        {"over the middle", {{860.0f, 400.0f, 200.0f, 100.0f}}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectF clear = BattleFraming::ClearOf(kArea, c.controls);
        EXPECT_FLOAT_EQ(clear.x, kArea.x + c.inset);
        EXPECT_FLOAT_EQ(clear.x + clear.w, kArea.x + kArea.w - c.inset);
        EXPECT_FLOAT_EQ(clear.y, kArea.y);
        EXPECT_FLOAT_EQ(clear.h, kArea.h);
    }
}

class BattleFramingTest : public BattleTest {
protected:
    // The battle camera with its background, framing the field, in a scene whose canvas
    // holds a hidden control at the right edge, beside the field.
    GameObject& Camera() {
        World::BuildScope scope(*world);
        GameObject& scene = world->CreateObject("scene");
        GameObject& canvas = scene.CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& side = canvas.CreateChild("side");
        auto& column = side.AddComponent<RectTransform>();
        column.anchorMin = column.anchorMax = {1.0f, 0.5f};
        column.anchoredPosition = {-110.0f, 0.0f};
        GameObject& control = side.CreateChild("control");
        control.AddComponent<RectTransform>().sizeDelta = {150.0f, 150.0f};
        control.SetActive(false);
        GameObject& camera = scene.CreateChild("camera");
        camera.AddComponent<Camera2D>();
        BattleFraming& framing = camera.AddComponent<BattleFraming>();
        JsonReader reader("fields");
        framing.ReadSceneFields({{"left", kArea.x}, {"bottom", kArea.y}, {"right", kArea.x + kArea.w},
                                 {"top", kArea.y + kArea.h}, {"closestSize", kClosest}, {"farthestSize", kFarthest},
                                 {"keepClearOf", {"Canvas/side"}}},
                                reader);
        camera.CreateChild("background");
        return camera;
    }
};

// Before the battle the camera follows the armies (a troop added in the simulator is
// framed too); from the start it stays, so the fight is seen from one place.
TEST_F(BattleFramingTest, TheCameraFramesTheArmiesUntilTheBattleStarts) {
    const std::string soldier = Soldier(UnitClass::SwordMan, {{"speed", 0}});
    Spawn(soldier, Team::Player, {-6.0f, 0.4f});
    Spawn(soldier, Team::Bot, {6.0f, -3.4f});
    GameObject& camera = Camera();
    Steps(2);
    const auto shown = [&] {
        return BattleFraming::View{camera.WorldPosition(), camera.GetComponent<Camera2D>()->orthographicSize};
    };
    const auto expectShown = [&](const BattleFraming::View& view) {
        EXPECT_NEAR(shown().centre.x, view.centre.x, 1e-4f);
        EXPECT_NEAR(shown().centre.y, view.centre.y, 1e-4f);
        EXPECT_NEAR(shown().size, view.size, 1e-4f);
        const float scale = view.size / Camera2D::kDefaultSize;
        EXPECT_NEAR(camera.Find("background")->transform.localScale.x, scale, 1e-4f);
    };
    std::vector<Vec2> feet = {{-6.0f, 0.4f}, {6.0f, -3.4f}};
    expectShown(BattleFraming::Fit(feet, kArea, kClosest, kFarthest));

    Spawn(soldier, Team::Player, {-9.0f, 0.4f});
    Steps(1);
    feet.push_back({-9.0f, 0.4f});
    const BattleFraming::View framed = BattleFraming::Fit(feet, kArea, kClosest, kFarthest);
    expectShown(framed);

    GameController::StartBattle();
    Spawn(soldier, Team::Bot, {12.0f, 3.0f});
    Steps(5);
    expectShown(framed);
}

// A control shown beside the field before the battle (a skill button) moves the armies
// clear of it; hidden again, they fill the whole area once more.
TEST_F(BattleFramingTest, TheArmiesStandClearOfTheControlsShownBesideThem) {
    const std::string soldier = Soldier(UnitClass::SwordMan, {{"speed", 0}});
    const std::vector<Vec2> feet = {{-8.0f, 0.4f}, {8.0f, -3.4f}};
    for (Vec2 foot : feet) Spawn(soldier, foot.x < 0.0f ? Team::Player : Team::Bot, foot);
    GameObject& camera = Camera();
    GameObject& control = *world->Find("scene/Canvas/side/control");
    const auto shownSize = [&] { return camera.GetComponent<Camera2D>()->orthographicSize; };
    Steps(1);
    EXPECT_NEAR(shownSize(), BattleFraming::Fit(feet, kArea, kClosest, kFarthest).size, 1e-4f);

    control.SetActive(true);
    Steps(1);
    const RectF beside = RectTransform::PlacementOf(control).CanvasBounds();
    EXPECT_NEAR(beside.x, kCanvasWidth - 110.0f - 75.0f, 1e-3f);
    const BattleFraming::View clear =
        BattleFraming::Fit(feet, BattleFraming::ClearOf(kArea, std::vector<RectF>{beside}), kClosest, kFarthest);
    EXPECT_NEAR(shownSize(), clear.size, 1e-4f);
    EXPECT_LE(Figures(clear, feet).x + Figures(clear, feet).w, beside.x + kNear);

    control.SetActive(false);
    Steps(1);
    EXPECT_NEAR(shownSize(), BattleFraming::Fit(feet, kArea, kClosest, kFarthest).size, 1e-4f);
}

}  // namespace
}  // namespace korvane::testing
