/*
 * Checks the object tree: lookup by path and name, activation, reparenting, sibling order, world
 * placements and copying. One fixture builds a small tree with an inactive branch, another starts
 * from an empty world and copies objects or templates. Probe components write their lifecycle
 * calls to a journal, which shows when objects wake, are enabled or are disabled. The placement
 * tests compare values that were read before a change with those of a freshly made copy of the
 * tree.
 */
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/world.h"
#include "probe.h"
#include "fixed_step.h"

namespace korvane {
namespace {

using testing_support::CountOf;
using testing_support::Journal;
using testing_support::Probe;

using testing_support::kDt;

// The tolerance absorbs the rounding of rotations, where a sine or cosine is rarely exact.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Joins the names without a separator, so children with one-letter names spell out their order.
std::string ChildNames(const GameObject& parent) {
    std::string names;
    for (const auto& child : parent.Children()) names += child->Name();
    return names;
}

// Canvas/Popups/PopupWin/Title, with Popups switched off, plus a second root Hud/Title.
class TreeTest : public ::testing::Test {
protected:
    TreeTest()
        : canvas(world.CreateObject("Canvas")),
          popups(canvas.CreateChild("Popups")),
          win(popups.CreateChild("PopupWin")),
          title(win.CreateChild("Title")),
          hud(world.CreateObject("Hud")),
          hudTitle(hud.CreateChild("Title")) {
        // Switched off after its children exist: they stay active themselves and are inactive only
        // through this parent.
        popups.SetActive(false);
    }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    // Members are initialised in the order of declaration, and each reference is bound to an
    // object created under an earlier one. Keep the world first and parents ahead of their
    // children.
    GameObject& canvas;
    GameObject& popups;
    GameObject& win;
    GameObject& title;
    GameObject& hud;
    GameObject& hudTitle;
};

TEST_F(TreeTest, FindFollowsPathsIncludingInactiveObjects) {
    struct Case {
        const char* path;
        const GameObject* expected;
    };
    // World paths start at a root and name every level, so "Canvas/PopupWin", which skips one, and
    // "Popups", which is no root, find nothing. An empty path finds nothing either.
    const Case cases[] = {
        {"Canvas", &canvas},
        {"Canvas/Popups/PopupWin", &win},
        {"Canvas/Popups/PopupWin/Title", &title},
        {"Hud/Title", &hudTitle},
        {"Canvas/PopupWin", nullptr},
        {"Canvas/Popups/Missing", nullptr},
        {"Popups", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(world.Find(c.path), c.expected) << c.path;
    // Called on an object, Find takes a path relative to it, without the object's own name.
    EXPECT_EQ(canvas.Find("Popups/PopupWin"), &win);
    EXPECT_EQ(win.Path(), "Canvas/Popups/PopupWin");
}

// A search that settled for the first match at each level would fail here: the first Canvas has no
// Dialog, and the first Item has no Price. It has to go back and try the next object of that name.
// When several objects match the whole path, the first one wins.
TEST_F(TreeTest, FindTriesEveryObjectOfTheSameName) {
    // A second Canvas root (popups over the HUD) and two rows named Item.
    GameObject& second = world.CreateObject("Canvas");
    GameObject& dialog = second.CreateChild("Dialog").CreateChild("Ok");
    GameObject& list = canvas.CreateChild("List");
    list.CreateChild("Item");
    GameObject& priced = list.CreateChild("Item").CreateChild("Price");
    EXPECT_EQ(world.Find("Canvas"), &canvas);
    EXPECT_EQ(world.Find("Canvas/Dialog/Ok"), &dialog);
    EXPECT_EQ(world.Find("Canvas/Popups/PopupWin"), &win);
    EXPECT_EQ(world.Find("Canvas/List/Item/Price"), &priced);
    EXPECT_EQ(canvas.Find("List/Item/Price"), &priced);
}

TEST_F(TreeTest, FindActiveByNameSkipsInactiveSubtrees) {
    EXPECT_EQ(world.FindActiveByName("Title"), &hudTitle) << "the first Title is under an inactive object";
    EXPECT_EQ(world.FindActiveByName("PopupWin"), nullptr);
    // The search includes the object it is called on.
    EXPECT_EQ(canvas.FindActiveByName("Canvas"), &canvas);

    popups.SetActive(true);
    // With the popups on, the Title under Canvas comes before the one under Hud, because Canvas
    // was created first.
    EXPECT_EQ(world.FindActiveByName("Title"), &title);
    EXPECT_TRUE(title.ActiveInHierarchy());
    canvas.SetActive(false);
    EXPECT_FALSE(title.ActiveInHierarchy());
    // Switching off an ancestor does not change the object's own flag, so it becomes active again
    // along with the ancestor.
    EXPECT_TRUE(title.ActiveSelf());
}

TEST_F(TreeTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    hud.SetLocalPosition({100.0f, 50.0f});
    hud.SetLocalRotation(90.0f);
    hud.SetLocalScale({2.0f, 2.0f});
    GameObject& moved = world.CreateObject("Moved");
    moved.SetLocalPosition({10.0f, 0.0f});
    moved.SetLocalRotation(30.0f);
    moved.SetLocalScale({4.0f, 4.0f});

    moved.SetParent(&hud, true);
    EXPECT_EQ(moved.Parent(), &hud);
    EXPECT_EQ(world.Find("Hud/Moved"), &moved);
    EXPECT_EQ(world.Find("Moved"), nullptr) << "no longer a root";
    ExpectNear(moved.WorldPosition(), {10.0f, 0.0f});
    EXPECT_NEAR(moved.WorldRotation(), 30.0f, 1e-3f);
    ExpectNear(moved.WorldScale(), {4.0f, 4.0f});
    // The offset from hud to the object is (10, 0) - (100, 50) = (-90, -50). Turned back by 90
    // degrees it is (-50, 90), and divided by the scale of 2 it is (-25, 45).
    ExpectNear(moved.transform.localPosition, {-25.0f, 45.0f});

    moved.SetParent(nullptr, true);
    EXPECT_EQ(world.Find("Moved"), &moved);
    ExpectNear(moved.transform.localPosition, {10.0f, 0.0f});
    EXPECT_NEAR(moved.transform.localRotation, 30.0f, 1e-3f);

    moved.SetParent(&hud, false);
    ExpectNear(moved.transform.localPosition, {10.0f, 0.0f});
    // Now the local values stay and the world position changes: (10, 0) scaled by 2 and turned by
    // 90 degrees is (0, 20), added to (100, 50).
    ExpectNear(moved.WorldPosition(), {100.0f, 70.0f});
}

// Accepting this would close a loop of parents and cut the tree off from its root. The call is
// logged and changes nothing on either side.
TEST_F(TreeTest, SetParentUnderItsOwnChildIsRefused) {
    LogCapture log;
    canvas.SetParent(&title);
    EXPECT_EQ(canvas.Parent(), nullptr);
    EXPECT_EQ(title.Parent(), &win);
    EXPECT_TRUE(log.Contains("cannot parent Canvas")) << log.Text();
}

// Awake is called once in an object's life; moving between active and inactive parents only
// disables and enables it. Both happen during SetParent, as no step is run here.
TEST_F(TreeTest, ReparentingUnderAnInactiveObjectDisablesComponents) {
    hudTitle.AddComponent<Probe>(&journal, "t");
    hudTitle.SetParent(&win);
    EXPECT_FALSE(hudTitle.ActiveInHierarchy());
    hudTitle.SetParent(&hud);
    EXPECT_EQ(journal, (Journal{"t:Awake", "t:OnEnable", "t:OnDisable", "t:OnEnable"}));
}

TEST(GameObject, SetSiblingIndexMovesWithinTheParent) {
    struct Case {
        const char* name;
        int index;
        const char* order;
    };
    // The index is the final place among the siblings: moving A to 3 puts it last. Values out of
    // range go to the nearest end, so 99 means last and -5 means first, and B to 1 leaves the
    // order alone.
    const Case cases[] = {
        {"B", 0, "BACD"}, {"A", 3, "BCDA"}, {"C", 99, "ABDC"}, {"D", -5, "DABC"}, {"B", 1, "ABCD"},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& parent = world.CreateObject("P");
        for (const char* name : {"A", "B", "C", "D"}) parent.CreateChild(name);
        GameObject& moved = *parent.Find(c.name);
        moved.SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(parent), c.order) << c.name << " to " << c.index;
        // With one-letter names, the position in the expected string is the sibling index itself.
        EXPECT_EQ(moved.SiblingIndex(), static_cast<int>(std::string(c.order).find(c.name)));
    }
    World world;
    GameObject& parent = world.CreateObject("P");
    for (const char* name : {"A", "B", "C"}) parent.CreateChild(name);
    parent.Child(0).SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), "BCA");
}

// The same object in a copy of its whole tree, whose placements are all worked out anew.
const GameObject& FreshCopyOf(const GameObject& object) {
    // Copying starts at the root because an object's world placement depends on everything above
    // it. For Army/Troop/Soldier/Body the rest of the path is /Troop/Soldier/Body, and without its
    // slash it can be looked up in the copy. The copy becomes another root in the same world.
    const GameObject& root = object.Root();
    const std::string below = object.Path().substr(root.Name().size());  // "/..."
    return *root.Instantiate(nullptr).Find(below.empty() ? below : below.substr(1));
}

// Army/Troop/Soldier/Body and a second root Camp, each placed off the origin, turned
// and scaled, their world placements read (and kept) before each change.
struct PlacementChange {
    // The name appears in failure messages. The function gets four of the objects and may change
    // any of them; Body is left out because it is the one being observed.
    const char* name;
    std::function<void(GameObject& army, GameObject& troop, GameObject& soldier, GameObject& camp)> change;
};

TEST(WorldPlacement, KeptPlacementsFollowEveryChangeAboveThemAsAFreshTreeWorksThemOut) {
    const PlacementChange changes[] = {
        {"the army moves", [](GameObject& army, GameObject&, GameObject&, GameObject&) { army.SetLocalPosition({-3.0f, 2.5f}); }},
        {"the troop turns", [](GameObject&, GameObject& troop, GameObject&, GameObject&) { troop.SetLocalRotation(-75.0f); }},
        {"the army flips", [](GameObject& army, GameObject&, GameObject&, GameObject&) { army.SetLocalScale({-1.0f, 2.0f}); }},
        {"the soldier is placed anew", [](GameObject&, GameObject&, GameObject& soldier, GameObject&) {
             soldier.SetLocalPlacement({{0.5f, 0.25f}, 10.0f, {3.0f, 0.5f}});
         }},
        {"the soldier's world position is set", [](GameObject&, GameObject&, GameObject& soldier, GameObject&) {
             soldier.SetWorldPosition({7.0f, -1.0f});
         }},
        {"the troop goes to the camp", [](GameObject&, GameObject& troop, GameObject&, GameObject& camp) { troop.SetParent(&camp); }},
        {"the troop goes to the camp keeping its place", [](GameObject&, GameObject& troop, GameObject&, GameObject& camp) {
             troop.SetParent(&camp, true);
         }},
        {"the troop becomes a root", [](GameObject&, GameObject& troop, GameObject&, GameObject&) { troop.SetParent(nullptr); }},
        {"the camp moves the army in", [](GameObject& army, GameObject&, GameObject&, GameObject& camp) {
             // Two changes follow each other with no read in between, the second one above a
             // branch that has only just been attached.
             army.SetParent(&camp);
             camp.SetLocalRotation(30.0f);
         }},
    };
    for (const PlacementChange& c : changes) {
        World world;
        GameObject& army = world.CreateObject("Army");
        GameObject& troop = army.CreateChild("Troop");
        GameObject& soldier = troop.CreateChild("Soldier");
        GameObject& body = soldier.CreateChild("Body");
        GameObject& camp = world.CreateObject("Camp");
        army.SetLocalPlacement({{1.0f, 2.0f}, 20.0f, {2.0f, 2.0f}});
        troop.SetLocalPlacement({{-0.5f, 1.5f}, 45.0f, {1.0f, -1.0f}});
        soldier.SetLocalPlacement({{0.25f, 0.0f}, 0.0f, {0.8f, 0.8f}});
        body.SetLocalPosition({0.0f, 0.5f});
        camp.SetLocalPlacement({{10.0f, -4.0f}, -90.0f, {0.5f, 0.5f}});
        // The results are not used: reading makes the objects work out and keep their placements.
        // Without it a change that failed to reach the objects below would go unnoticed, as there
        // would be no old value to return.
        for (const GameObject* o : {&army, &troop, &soldier, &body, &camp}) o->Placement();
        const std::uint32_t version = body.PlacementVersion();

        c.change(army, troop, soldier, camp);
        const GameObject& copy = FreshCopyOf(body);
        // Compared exactly and not with a tolerance: both trees have the same local values and
        // should go through the same calculation.
        EXPECT_EQ(body.WorldPosition(), copy.WorldPosition()) << c.name;
        EXPECT_EQ(body.WorldRotation(), copy.WorldRotation()) << c.name;
        EXPECT_EQ(body.WorldScale(), copy.WorldScale()) << c.name;
        // The version has to rise in all the cases, even where the troop keeps its place in the
        // world, so that whoever remembers a version knows to read again.
        EXPECT_GT(body.PlacementVersion(), version) << c.name;
    }
}

// Changes reach downwards only. Neither a sibling's move nor gaining that sibling as a child gives
// the first object a new version, while the second now adds its parent's position: (1, 0) + (5, 5)
// = (6, 5).
TEST(WorldPlacement, ASiblingsChangeLeavesAnObjectsPlacementAsItWas) {
    World world;
    GameObject& troop = world.CreateObject("Troop");
    GameObject& first = troop.CreateChild("First");
    GameObject& second = troop.CreateChild("Second");
    first.SetLocalPosition({1.0f, 0.0f});
    const Vec2 before = first.WorldPosition();
    const std::uint32_t version = first.PlacementVersion();
    second.SetLocalPosition({5.0f, 5.0f});
    second.SetParent(&first);
    EXPECT_EQ(first.PlacementVersion(), version);
    EXPECT_EQ(first.WorldPosition(), before);
    ExpectNear(second.WorldPosition(), {6.0f, 5.0f});
}

class InstantiateTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
};

// The source covers what a copy has to carry over: tag, position, components, children and the
// inactive flag.
TEST_F(InstantiateTest, CopiesTheWholeTreeAndWakesTheCopy) {
    GameObject& source = world.CreateObject("Row");
    source.SetTag("row");
    source.SetLocalPosition({5.0f, 6.0f});
    source.AddComponent<Probe>(&journal, "row");
    GameObject& label = source.CreateChild("Label");
    label.AddComponent<Text>("x100");
    GameObject& off = source.CreateChild("Off");
    off.SetActive(false);
    off.AddComponent<Probe>(&journal, "off");
    GameObject& list = world.CreateObject("List");
    // The source's own probe has already written its Awake and OnEnable; clearing leaves just what
    // the copy causes.
    journal.clear();

    GameObject& copy = source.Instantiate(&list);
    EXPECT_EQ(copy.Parent(), &list);
    EXPECT_EQ(copy.Name(), "Row");
    EXPECT_EQ(copy.Tag(), "row");
    EXPECT_EQ(copy.transform.localPosition, (Vec2{5.0f, 6.0f}));
    ASSERT_NE(copy.Find("Label"), nullptr);
    ASSERT_NE(copy.Find("Off"), nullptr);
    EXPECT_FALSE(copy.Find("Off")->ActiveSelf());
    EXPECT_EQ(journal, (Journal{"row:Awake", "row:OnEnable"})) << "the inactive copy does not wake";

    Text* copiedText = copy.Find("Label")->GetComponent<Text>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_NE(copiedText, label.GetComponent<Text>());
    EXPECT_EQ(copiedText->Value(), "x100");
    copiedText->SetValue("x5");
    EXPECT_EQ(label.GetComponent<Text>()->Value(), "x100") << "the copy is independent";
    // The copy went under the list, so the source still has its two children.
    EXPECT_EQ(source.ChildCount(), 2);

    // The copied probe kept its unwoken state, so its first activation wakes it, once.
    copy.Find("Off")->SetActive(true);
    EXPECT_EQ(CountOf(journal, "off:Awake"), 1);
}

TEST_F(InstantiateTest, CopyOfADefinedTemplateWakesButTheTemplateDoesNot) {
    world.GetTemplates().Define("Reward", [this](GameObject& root) {
        root.AddComponent<Probe>(&journal, "reward");
        root.CreateChild("Amount").AddComponent<Text>("x3");
    });
    // The builder has run and added the probe, yet nothing woke, because a template is kept
    // inactive.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.Find("Reward"), nullptr) << "templates stay out of the open scenes";

    GameObject* copy = world.GetTemplates().Instantiate("Reward", nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(world.Find("Reward"), copy);
    world.Step(kDt);
    // The copy wakes during Instantiate, and the step then calls Start before Update. The exact
    // journal also shows that the template gets no calls while the world steps.
    EXPECT_EQ(journal, (Journal{"reward:Awake", "reward:OnEnable", "reward:Start", "reward:Update"}));

    GameObject* second = world.GetTemplates().Instantiate("Reward", copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), copy);
    EXPECT_EQ(CountOf(journal, "reward:Awake"), 2);
    // Making two copies leaves the template itself inactive and its text unchanged.
    const GameObject* source = world.GetTemplates().Get("Reward");
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->ActiveInHierarchy());
    EXPECT_EQ(source->Find("Amount")->GetComponent<Text>()->Value(), "x3");
}

TEST_F(InstantiateTest, CopyFindsObjectsOfItsOwnTree) {
    GameObject& source = world.CreateObject("Panel");
    GameObject* seen = nullptr;
    Probe& probe = source.AddComponent<Probe>(&journal, "panel");
    source.CreateChild("Label");
    // Set after the source has already woken, so the source never runs it. The callback is copied
    // along with the component and runs when the copy wakes.
    probe.onAwake = [&seen](Probe& self) { seen = self.Object().Find("Label"); };

    GameObject& copy = source.Instantiate(nullptr);
    // Finding the label shows that the children are already copied by the time Awake runs, and its
    // parent shows that it is the copy's own label and not the source's.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->Parent(), &copy);
}

}  // namespace
}  // namespace korvane
