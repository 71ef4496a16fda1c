/*
 * Checks which object the raycaster picks for a canvas point. Candidates are enabled components
 * that take touches on active objects; of those whose drawn shape contains the point, the one
 * drawn last wins, with canvas sorting order ahead of tree order. Groups and list viewports take
 * candidates away, and a blocker adds one. The fixture stacks Back, Play and Label at the canvas
 * centre, (960, 540), and the tests change one thing at a time to see the answer move.
 */
#include "engine/ui/ui_raycaster.h"

#include <gtest/gtest.h>

#include "engine/render/canvas_group.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/scroll_list.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

// Canvas { Back (full), Play (200x100 centred), Badge (over Play's right end, no target),
//          Label (text, centred) }
class RaycasterTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    // Play spans x 860..1060 and y 490..590, Badge x 1020..1060 and y 520..560.
    RaycasterTest()
        : back(Panel(canvas, "Back", {1920, 1080})),
          play(Panel(canvas, "Play", {200, 100})),
          badge(Panel(canvas, "Badge", {40, 40}, {80, 0})),
          label(Box(canvas, "Label", {300, 60})) {
        badge.GetComponent<Image>()->raycastTarget = false;
        label.AddComponent<Text>("Play");
    }

    GameObject* Hit(Vec2 at) { return raycaster.Hit(world, at); }

    UiRaycaster raycaster;
    // Declaration order is creation order, and so the stacking order: reordering these fields
    // would change which panel is on top.
    GameObject& back;
    GameObject& play;
    GameObject& badge;
    GameObject& label;
};

TEST_F(RaycasterTest, TheLastDrawnTargetUnderThePointWins) {
    EXPECT_EQ(Hit({960, 540}), &play);
    EXPECT_EQ(Hit({1040, 540}), &play);  // under the badge, which takes no touches
    EXPECT_EQ(Hit({100, 100}), &back);
    EXPECT_EQ(Hit({-5, 540}), nullptr);
    // The right edge is outside: Back covers x from 0 up to but not including 1920.
    EXPECT_EQ(Hit({1920, 540}), nullptr);

    badge.GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(Hit({1040, 540}), &badge);
    label.GetComponent<Text>()->raycastTarget = true;
    EXPECT_EQ(Hit({960, 540}), &label);
}

TEST_F(RaycasterTest, InactiveObjectsAndDisabledTargetsTakeNothing) {
    play.SetActive(false);
    EXPECT_EQ(Hit({960, 540}), &back);
    play.SetActive(true);
    play.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Hit({960, 540}), &back);
    play.GetComponent<Image>()->SetEnabled(true);
    // A destroyed object stops taking touches at once, without waiting for a world step.
    play.Destroy();
    EXPECT_EQ(Hit({960, 540}), &back);
}

TEST_F(RaycasterTest, AGroupThatLetsTouchesThroughHidesItsWholeSubtree) {
    GameObject& popup = Box(canvas, "Popup", {400, 400});
    // Popup has no image, so Ok is the only target in it; while the group lets touches through,
    // the point falls to Play.
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
    GameObject& ok = Panel(popup, "Ok", {100, 100});
    EXPECT_EQ(Hit({960, 540}), &play);
    popup.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(Hit({960, 540}), &ok);
    // A transparent group still takes touches.
    popup.GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(Hit({960, 540}), &ok);
}

TEST_F(RaycasterTest, ScaledAndSurvivingObjectsAreHitWhereTheyAreDrawn) {
    // At half size Play spans x 910..1010, so 1040 falls outside it and 1000 inside.
    play.SetLocalScale({0.5f, 0.5f});
    EXPECT_EQ(Hit({1040, 540}), &back);
    EXPECT_EQ(Hit({1000, 540}), &play);
    play.SetLocalScale({0.0f, 0.0f});  // shrunk away, as a spinner between uses
    EXPECT_EQ(Hit({960, 540}), &back);
    play.SetLocalScale({1.0f, 1.0f});

    GameObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<Canvas>();
    // An overlay that outlives scene loads is hit above the scene's canvas when neither sets a
    // sorting order.
    world.DontDestroyOnLoad(overlay);
    GameObject& toast = Panel(overlay, "Toast", {50, 50});
    EXPECT_EQ(Hit({960, 540}), &toast);
}

TEST_F(RaycasterTest, ASortedCanvasIsOnTopWhereverItSitsInTheTree) {
    // A sorted canvas inside the scene's tree still covers a survivor of order 0 ...
    GameObject& cover = Box(canvas, "Cover", {300, 300});
    cover.AddComponent<Canvas>().sortingOrder = 50;
    GameObject& curtain = Panel(cover, "Curtain", {300, 300});
    GameObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<Canvas>();
    world.DontDestroyOnLoad(overlay);
    Panel(overlay, "Toast", {50, 50});
    EXPECT_EQ(Hit({960, 540}), &curtain);
    // ... and the highest order is on top.
    GameObject& message = world.CreateObject("Message");
    // 60 beats the cover's 50; lowered to 10 further down, it loses again.
    message.AddComponent<Canvas>().sortingOrder = 60;
    GameObject& box = Panel(message, "Box", {50, 50});
    EXPECT_EQ(Hit({960, 540}), &box);
    message.GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(Hit({960, 540}), &curtain);
}

TEST_F(RaycasterTest, ListRowsOutsideTheViewportAreNotHit) {
    GameObject& list = Panel(canvas, "List", {400, 200}, {0, 300});  // y 740..940
    list.AddComponent<ScrollList>();
    GameObject& rows = Box(list, "Content", {400, 600});
    GameObject& inside = Panel(rows, "Inside", {400, 100});
    GameObject& below = Panel(rows, "Below", {400, 100}, {0, -250});  // y 540..640
    const Vec2 underBadge{1040, 560}, inList{900, 840};
    // Makes sure the point really lies in Below, so that missing it can only come from the
    // viewport's clipping.
    ASSERT_TRUE(RectTransform::PlacementOf(below).Contains(underBadge));
    EXPECT_EQ(Hit(inList), &inside);
    EXPECT_EQ(Hit(underBadge), &play);
    // Clipping ends with the disabled list, and Below, drawn after Play, takes the touch.
    list.GetComponent<ScrollList>()->SetEnabled(false);
    EXPECT_EQ(Hit(underBadge), &below);
}

TEST_F(RaycasterTest, ABlockerSwallowsTouchesMeantForWhatIsUnderIt) {
    Button& button = play.AddComponent<Button>();
    int clicks = 0;
    Subscriptions subscriptions;
    button.onClick.Subscribe(subscriptions, [&clicks] { ++clicks; });
    Press({960, 540});
    Release({960, 540});
    EXPECT_EQ(clicks, 1);

    // Has no size until it is stretched over the canvas, and no image: InputBlocker alone makes it
    // a target.
    GameObject& blocker = Box(canvas, "Blocker", {0, 0});
    blocker.GetComponent<RectTransform>()->Stretch();
    blocker.AddComponent<InputBlocker>();
    EXPECT_EQ(Hit({960, 540}), &blocker);
    Press({960, 540});
    Release({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RaycasterTest, CanvasCentreIsTheMiddleOfTheDrawnRectangle) {
    GameObject& corner = Box(canvas, "Corner", {100, 50});
    auto& layout = *corner.GetComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = {1, 1};
    layout.pivot = {1, 1};
    // The pivot sits at (1920, 1080), but the centre is half the size away from it: 1920 - 50 and
    // 1080 - 25.
    EXPECT_EQ(CanvasCenterOf(corner), (Vec2{1870, 1055}));
    EXPECT_EQ(CanvasCenterOf(play), (Vec2{960, 540}));
}

}  // namespace
}  // namespace korvane
