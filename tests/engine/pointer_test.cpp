/*
 * Feeds presses, moves and releases, each with a finger number and the object under it, to the
 * world's PointerDispatcher and compares the callbacks written to a shared journal. The tests name
 * the hit object themselves, so no picking by position is involved. Order matters throughout: the
 * expected journals fix the sequence of Enter, Down, Up, Click and Exit as well as their
 * receivers.
 */
#include "engine/pointer.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "probe.h"

namespace korvane {
namespace {

using testing_support::Journal;
using testing_support::Touchable;

// Canvas { Play*, Quit*, Panel* { Icon, Badge (disabled handler) }, Ghost (disabled handler) }
// where * marks an enabled handler.
class PointerTest : public ::testing::Test {
protected:
    PointerTest()
        : canvas(world.CreateObject("Canvas")),
          play(canvas.CreateChild("Play")),
          quit(canvas.CreateChild("Quit")),
          panel(canvas.CreateChild("Panel")),
          icon(panel.CreateChild("Icon")),
          badge(panel.CreateChild("Badge")),
          ghost(canvas.CreateChild("Ghost")) {
        // Canvas and icon get no handler at all, which lets a hit on icon climb to panel and
        // leaves nothing above panel, play, quit or ghost to catch an event.
        for (GameObject* o : {&play, &quit, &panel, &badge, &ghost}) o->AddComponent<Touchable>(&journal);
        badge.GetComponent<Touchable>()->SetEnabled(false);
        ghost.GetComponent<Touchable>()->SetEnabled(false);
    }

    PointerDispatcher& Pointer() { return world.Pointer(); }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    // Members are initialised in declaration order, so the world must come before these
    // references, canvas before its children, and panel before icon and badge.
    GameObject& canvas;
    GameObject& play;
    GameObject& quit;
    GameObject& panel;
    GameObject& icon;
    GameObject& badge;
    GameObject& ghost;
};

TEST_F(PointerTest, PressAndReleaseOnTheSameObjectClicks) {
    Pointer().Press(0, &play, {1.0f, 2.0f});
    EXPECT_EQ(Pointer().FingersDown(), 1);
    Pointer().Release(0, &play, {1.0f, 2.0f});
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Play:Up", "Play:Click", "Play:Exit"}));
    EXPECT_EQ(Pointer().FingersDown(), 0);
    const PointerEvent& last = play.GetComponent<Touchable>()->last;
    EXPECT_EQ(last.target, &play);
    EXPECT_EQ(last.pressed, &play);
    EXPECT_EQ(last.position, (Vec2{1.0f, 2.0f}));
}

// There is no Move in between, so Release itself first shifts the finger from play to quit. Up
// then goes to play, no Click follows, and quit gets an Exit because the finger is gone.
TEST_F(PointerTest, UpGoesToThePressedObjectAndClickNeedsTheSameObject) {
    Pointer().Press(0, &play, {});
    Pointer().Release(0, &quit, {});
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Play:Exit", "Quit:Enter", "Play:Up", "Quit:Exit"}));
    // An object that never got Down can still learn from the event where the press began.
    EXPECT_EQ(quit.GetComponent<Touchable>()->last.pressed, &play);
}

// A move within the same object adds nothing, and a move onto nullptr gives an Exit with no
// matching Enter.
TEST_F(PointerTest, EnterAndExitFollowTheFinger) {
    Pointer().Press(0, &play, {});
    Pointer().Move(0, &play, {});
    Pointer().Move(0, &quit, {});
    Pointer().Move(0, nullptr, {});
    Pointer().Move(0, &play, {});
    Pointer().Release(0, &play, {});
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Play:Exit", "Quit:Enter", "Quit:Exit", "Play:Enter",
                                "Play:Up", "Play:Click", "Play:Exit"}))
        << "coming back before lifting still clicks";
}

TEST_F(PointerTest, EventsBubbleToTheNearestEnabledHandler) {
    struct Case {
        GameObject* hit;
        const char* receiver;
    };
    // Icon has no handler and badge has a disabled one; both pass the event on to panel.
    const Case cases[] = {{&icon, "Panel"}, {&badge, "Panel"}, {&panel, "Panel"}, {&play, "Play"}};
    for (const Case& c : cases) {
        journal.clear();
        Pointer().Press(0, c.hit, {});
        Pointer().Release(0, c.hit, {});
        const std::string r = c.receiver;
        EXPECT_EQ(journal, (Journal{r + ":Enter", r + ":Down", r + ":Up", r + ":Click", r + ":Exit"})) << c.hit->Name();
    }
    EXPECT_EQ(PointerDispatcher::HandlerObject(&icon), &panel);
    EXPECT_EQ(PointerDispatcher::HandlerObject(&canvas), nullptr);
}

TEST_F(PointerTest, DisabledOrInactiveHandlersGetNothing) {
    Pointer().Press(0, &ghost, {});
    Pointer().Release(0, &ghost, {});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PointerDispatcher::HandlerObject(&ghost), nullptr);

    play.SetActive(false);
    Pointer().Press(0, &play, {});
    Pointer().Release(0, &play, {});
    EXPECT_TRUE(journal.empty());

    play.SetActive(true);
    Pointer().Press(0, &play, {});
    // Once disabled, the handler gets neither Up nor Exit, so it cannot count on a closing event
    // for every Down.
    play.GetComponent<Touchable>()->SetEnabled(false);
    Pointer().Release(0, &play, {});
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down"})) << "disabled while held";
}

TEST_F(PointerTest, FingersAreIndependent) {
    Pointer().Press(0, &play, {});
    Pointer().Press(1, &quit, {});
    EXPECT_EQ(Pointer().FingersDown(), 2);
    Pointer().Release(1, &quit, {});
    EXPECT_EQ(Pointer().FingersDown(), 1);
    Pointer().Release(0, &play, {});
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Quit:Enter", "Quit:Down", "Quit:Up", "Quit:Click",
                                "Quit:Exit", "Play:Up", "Play:Click", "Play:Exit"}));
    // Finger 3 was never pressed, so the journal stays at the ten entries above.
    Pointer().Release(3, &play, {});
    Pointer().Move(3, &play, {});
    EXPECT_EQ(journal.size(), 10u) << "unknown fingers are ignored";
}

TEST_F(PointerTest, CancelAllLiftsEveryFingerWithoutClicks) {
    Pointer().Press(0, &play, {});
    Pointer().Press(1, &quit, {});
    // A press on nothing still counts as a finger down, though it has no object to notify.
    Pointer().Press(2, nullptr, {});
    EXPECT_EQ(Pointer().FingersDown(), 3);
    journal.clear();
    Pointer().CancelAll();
    EXPECT_EQ(Pointer().FingersDown(), 0);
    // Here Exit comes before Up, the reverse of a normal release on the same object, and no Click
    // is sent.
    EXPECT_EQ(journal, (Journal{"Play:Exit", "Play:Up", "Quit:Exit", "Quit:Up"}));
}

TEST_F(PointerTest, PressedObjectDestroyedBeforeTheRelease) {
    Pointer().Press(0, &play, {});
    play.Destroy();
    // The reference to play must not be used after this, which is why the release below passes
    // nullptr. The journal is cleared so that only callbacks from that release would count.
    world.ApplyPendingChanges();
    journal.clear();
    Pointer().Release(0, nullptr, {});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Pointer().FingersDown(), 0);
}

TEST_F(PointerTest, SceneSwitchLiftsFingers) {
    // The scene is empty because only the switch matters: once it is applied, the held finger must
    // be forgotten without any Release.
    world.RegisterScene("Next", [](World&) {});
    Pointer().Press(0, &play, {});
    world.LoadScene("Next");
    world.ApplyPendingChanges();
    EXPECT_EQ(Pointer().FingersDown(), 0);
}

}  // namespace
}  // namespace korvane
