/*
 * Sets out trigger and solid colliders, steps the fixture's world and compares the journal of
 * "receiver<other" lines with who should have heard whom. An object without a ContactLog is
 * silent: it can be heard but writes nothing, which is why some pairs give two lines and others
 * one. Tests with a table of cases share one world and one journal, so a case clears the journal
 * at its start and destroys its objects at its end, and ApplyPendingChanges takes them out before
 * the next case builds its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_fixture.h"

namespace korvane {
namespace {

using ::testing::UnorderedElementsAre;
using testing_support::ContactLog;
using testing_support::CountOf;
using testing_support::Journal;
using testing_support::PhysicsTest;

using TriggerTest = PhysicsTest;

struct MoverCase {
    const char* name;
    std::function<void(GameObject&)> equip;
};

TEST_F(TriggerTest, AMoverWalkingThroughATriggerEntersItOnce) {
    const MoverCase cases[] = {
        {"a solid box", [](GameObject& o) { o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}); }},
        {"a trigger circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.25f).isTrigger = true; }},
        {"a body with no gravity", [](GameObject& o) {
             // Gravity is off so that the placements in the loop below are the body's sole motion.
             o.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
             o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
         }},
    };
    for (const MoverCase& c : cases) {
        journal.clear();
        GameObject& zone = Circle("Zone", {0.0f, 0.0f}, 1.0f, true);
        GameObject& mover = world.CreateObject("Mover");
        mover.AddComponent<ContactLog>(&journal);
        c.equip(mover);
        // The walk goes from x = -5 to 5 in steps of 0.1. The mover reaches 0.25 ahead and the
        // zone 1, so they meet at x = -1.25, about step 38. At step 30 the mover stands at -2,
        // with a gap of 0.75.
        for (int step = 0; step <= 100; ++step) {
            mover.SetLocalPosition({-5.0f + 0.1f * static_cast<float>(step), 0.0f});
            Run(1);
            // Box2D keeps a small margin around shapes.
            if (step == 30) {
                EXPECT_TRUE(journal.empty()) << c.name << " still well outside";
            }
        }
        // Both carry a ContactLog, so one meeting gives a line to each, and the 25 or so steps
        // spent inside add no more. Which of the two hears first is left open.
        EXPECT_THAT(journal, UnorderedElementsAre("Zone<Mover", "Mover<Zone")) << c.name;
        zone.Destroy();
        mover.Destroy();
        world.ApplyPendingChanges();
    }
}

TEST_F(TriggerTest, TheObjectOfTheRigidbodyHearsItsChildColliderToo) {
    GameObject& soldier = Circle("Soldier", {3.0f, 0.0f}, 0.5f, true);
    soldier.SetTag("Body");
    GameObject& arrow = world.CreateObject("Arrow");
    arrow.AddComponent<ContactLog>(&journal);
    auto& body = arrow.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({6.0f, 0.0f});
    GameObject& tip = arrow.CreateChild("Tip");
    tip.SetLocalPosition({0.4f, 0.0f});
    tip.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.1f}).isTrigger = true;
    std::string tagHeard;
    tip.AddComponent<ContactLog>(&journal).onContact = [&](ContactLog&, Collider2D& other) {
        tagHeard = other.Object().Tag();
    };
    // The tip's front starts at 0.4 + 0.1 = 0.5 and the soldier's near edge is at 2.5, so at 6
    // units a second they meet after about 20 steps. By the end the tip has passed right through.
    Run(60);
    // The tip's collider belongs to the arrow's body, so the log beside the Rigidbody2D and the
    // log beside the collider both hear the soldier. The soldier is told of the collider's own
    // object, the tip, and not of the arrow.
    EXPECT_THAT(journal, UnorderedElementsAre("Arrow<Soldier", "Tip<Soldier", "Soldier<Tip"));
    EXPECT_EQ(tagHeard, "Body");
}

TEST_F(TriggerTest, AFlippedParentMirrorsTheColliderOffset) {
    Circle("Left", {-2.0f, 0.0f}, 0.25f, true);
    Circle("Right", {2.0f, 0.0f}, 0.25f, true);
    GameObject& soldier = world.CreateObject("Soldier");
    GameObject& body = Circle("Body", {0.5f, 0.0f}, 0.25f, true, &soldier);
    // The child's place and the offset add up: 0.5 + 1.5 = 2, right on the circle named Right.
    body.GetComponent<CircleCollider2D>()->offset = {1.5f, 0.0f};
    Run(1);
    EXPECT_THAT(journal, UnorderedElementsAre("Right<Body", "Body<Right"));

    journal.clear();
    // The flip has to mirror both parts, giving -0.5 - 1.5 = -2. With the offset left unmirrored
    // the circle would stand at 1 and touch neither side.
    soldier.SetLocalScale({-1.0f, 1.0f});  // turns to face left
    Run(1);
    EXPECT_THAT(journal, UnorderedElementsAre("Left<Body", "Body<Left"));
}

struct ScaleCase {
    Vec2 scale;
    bool touches;
};

TEST_F(TriggerTest, ScaleMultipliesColliderSizes) {
    // The probe's edge is 1.3 to the right of the box's centre; a unit box reaches 0.5.
    const ScaleCase cases[] = {{{1.0f, 1.0f}, false}, {{3.0f, 1.0f}, true}, {{-3.0f, 1.0f}, true}, {{1.0f, 3.0f}, false},
                               {{0.0f, 0.0f}, false}};
    for (const ScaleCase& c : cases) {
        journal.clear();
        GameObject& probe = Circle("Probe", {1.5f, 0.0f}, 0.2f, true);
        GameObject& wall = world.CreateObject("Wall");
        // A width of 3 puts the wall's edge at 1.5, past the probe's 1.3, and -3 reaches just as
        // far because a mirrored box keeps its size. A scale of 3 in y adds nothing along x, and a
        // box scaled to nothing must touch nothing.
        wall.SetLocalScale(c.scale);
        wall.AddComponent<BoxCollider2D>();
        Run(1);
        EXPECT_EQ(CountOf(journal, "Probe<Wall"), c.touches ? 1 : 0) << c.scale.x << "x" << c.scale.y;
        probe.Destroy();
        wall.Destroy();
        world.ApplyPendingChanges();
    }
}

struct SwitchOffCase {
    const char* name;
    std::function<void(GameObject& area, bool on)> turn;
};

TEST_F(TriggerTest, AnAreaThatSwitchesOffOnItsFirstContactStillHearsTheWholeStep) {
    const SwitchOffCase cases[] = {
        {"collider disabled", [](GameObject& area, bool on) { area.GetComponent<Collider2D>()->SetEnabled(on); }},
        {"object deactivated", [](GameObject& area, bool on) { area.SetActive(on); }},
    };
    for (const SwitchOffCase& c : cases) {
        journal.clear();
        GameObject& area = Circle("Area", {0.0f, 0.0f}, 2.0f, true);
        // The log writes its line before it calls this hook, so the first contact is recorded and
        // then the area goes off. The hook runs again for the contacts that follow in the same
        // step, when the area is off already.
        area.GetComponent<ContactLog>()->onContact = [&](ContactLog&, Collider2D&) { c.turn(area, false); };
        GameObject& units = world.CreateObject("Units");
        // The units stand 1 apart with a radius of 0.3, so they do not overlap each other, and the
        // area's radius of 2 holds all three.
        for (int i = 0; i < 3; ++i) Circle("Unit" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0.0f}, 0.3f, false, &units);
        Run(1);
        EXPECT_THAT(journal, UnorderedElementsAre("Area<Unit0", "Area<Unit1", "Area<Unit2", "Unit0<Area", "Unit1<Area",
                                                  "Unit2<Area"))
            << c.name;

        journal.clear();
        // This unit lies inside the area but arrives while the area is off, so neither of them may
        // report it yet.
        Circle("Late", {0.5f, 0.5f}, 0.3f, false, &units);
        Run(3);
        EXPECT_TRUE(journal.empty()) << c.name << ": switched off, it reports nothing";

        // The hook goes first, or the area would switch itself off again on its next contact.
        area.GetComponent<ContactLog>()->onContact = nullptr;
        c.turn(area, true);
        Run(1);
        // Three units and the late one make four overlaps, each heard from both sides: 4 * 2 = 8.
        // The pairs reported before the switch-off are reported anew.
        EXPECT_EQ(journal.size(), 8u) << c.name << ": on again, it hears what it overlaps";
        area.Destroy();
        units.Destroy();
        world.ApplyPendingChanges();
    }
}

TEST_F(TriggerTest, DestroyingObjectsWhileHandlingAContactIsSafe) {
    GameObject& arrow = Circle("Arrow", {0.0f, 0.0f}, 1.0f, true);
    // An arrow strikes once: it destroys what it hit and itself.
    arrow.GetComponent<ContactLog>()->onContact = [](ContactLog& self, Collider2D& other) {
        other.Object().Destroy();
        self.Object().Destroy();
    };
    // Added after the hook was set, so the lookup above could find just the first log. That one
    // writes the strike and then destroys the arrow.
    arrow.AddComponent<ContactLog>(&journal);  // hears nothing once the arrow is destroyed
    GameObject& squad = world.CreateObject("Squad");
    squad.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    // All four overlap the arrow at once: the farthest stands at 0.9, within the arrow's radius of
    // 1. Their colliders share the squad's body, while the hook destroys the collider's own
    // object, so one strike costs one soldier and not the squad.
    for (int i = 0; i < 4; ++i) Circle("Soldier" + std::to_string(i), {0.3f * static_cast<float>(i), 0.0f}, 0.3f, false, &squad);
    Run(1);
    // The sum leaves open which soldier is struck, but not how many.
    ASSERT_EQ(CountOf(journal, "Arrow<Soldier0") + CountOf(journal, "Arrow<Soldier1") +
                  CountOf(journal, "Arrow<Soldier2") + CountOf(journal, "Arrow<Soldier3"),
              1);
    EXPECT_EQ(squad.ChildCount(), 3);
    EXPECT_EQ(world.Find("Arrow"), nullptr);
    // Further steps show that the world runs on after the removals. The arrow's body is gone, and
    // the three soldiers left still share the squad's.
    Run(2);
    EXPECT_EQ(world.Physics().BodyCount(), 1) << "the squad's body stays";
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverTouchEachOther) {
    GameObject& soldier = Circle("Soldier", {0.0f, 0.0f}, 0.5f, true);
    // The small circle lies wholly inside this one, so the pair overlaps from the first step on;
    // the object's ContactLog would write it down if it were reported.
    soldier.AddComponent<CircleCollider2D>(2.0f).isTrigger = true;  // its reach
    Run(3);
    EXPECT_TRUE(journal.empty());
}


struct ListenerCase {
    const char* name;
    std::function<void(GameObject&)> equip;
};

struct ApproachCase {
    const char* name;
    std::vector<float> stops;  // where the walker stands, two seconds at each but the last
};

// A trigger nobody hears (a soldier's body) sleeps for good; a listener still hears it
// come in, even after both stood still long enough for Box2D to put bodies to sleep.
TEST_F(TriggerTest, AListenerStandingStillHearsASilentTriggerComeIn) {
    // Each shape reaches 0.5 from the listener's centre along x, the circles by their radius and
    // the box by half its width, so the same stops suit all four.
    const ListenerCase listeners[] = {
        {"a trigger circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.5f).isTrigger = true; }},
        {"a solid box", [](GameObject& o) { o.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}); }},
        {"a body at rest", [](GameObject& o) {
             o.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
             o.AddComponent<CircleCollider2D>(0.5f).isTrigger = true;
         }},
        {"a body at rest, its collider on a child", [](GameObject& o) {
             o.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
             o.CreateChild("Shape").AddComponent<CircleCollider2D>(0.5f).isTrigger = true;
         }},
    };
    // The walker (radius 0.25) touches from 0.75 away; 0.85 is inside Box2D's margins.
    const ApproachCase approaches[] = {
        {"jumping in from afar", {-3.0f, -0.7f}},
        {"stepping in after waiting alongside", {-3.0f, -0.85f, -0.7f}},
    };
    for (const ListenerCase& listenerCase : listeners) {
        for (const ApproachCase& approach : approaches) {
            journal.clear();
            GameObject& listener = world.CreateObject("Listener");
            listener.AddComponent<ContactLog>(&journal);
            listenerCase.equip(listener);
            GameObject& walker = world.CreateObject("Walker");
            walker.AddComponent<CircleCollider2D>(0.25f).isTrigger = true;
            // The long waits give both sides time to fall asleep. The last stop gets a single
            // step, so the contact must be heard in the very step the walker arrives, not some
            // steps later. The walker has no ContactLog, which makes it the silent one.
            for (std::size_t i = 0; i < approach.stops.size(); ++i) {
                walker.SetLocalPosition({approach.stops[i], 0.0f});
                // Box2D puts a body to sleep after half a second at rest.
                Run(i + 1 < approach.stops.size() ? 120 : 1);
            }
            EXPECT_EQ(CountOf(journal, "Listener<Walker"), 1) << listenerCase.name << ", " << approach.name;
            listener.Destroy();
            walker.Destroy();
            world.ApplyPendingChanges();
        }
    }
}

// The other way round: a listener walks into silent triggers standing in a crowd.
TEST_F(TriggerTest, AListenerWalkingThroughASilentCrowdHearsEachOnce) {
    GameObject& crowd = world.CreateObject("Crowd");
    for (int i = 0; i < 3; ++i) {
        GameObject& soldier = crowd.CreateChild("Soldier" + std::to_string(i));
        soldier.SetLocalPosition({static_cast<float>(i), 0.0f});
        auto& body = soldier.AddComponent<BoxCollider2D>(Vec2{0.4f, 1.0f});
        body.isTrigger = true;
        // Sharing a negative group keeps the soldiers from touching each other; the arrow, which
        // is not given this group, still meets them.
        body.group = -1;
    }
    // A second of standing still lets the crowd come to rest before the arrow appears.
    Run(60);
    GameObject& arrow = Circle("Arrow", {-2.0f, 0.0f}, 0.1f, true);
    auto& flight = arrow.AddComponent<Rigidbody2D>();
    flight.SetGravityScale(0.0f);
    flight.SetVelocity({3.0f, 0.0f});
    // Two seconds at 3 a second carry the arrow from -2 to 4, past the last soldier's far edge at
    // 2.2. It meets them when its centre is at about -0.3, 0.7 and 1.7, so the order of the lines
    // is fixed as well.
    Run(120);
    EXPECT_THAT(journal, ::testing::ElementsAre("Arrow<Soldier0", "Arrow<Soldier1", "Arrow<Soldier2"));
}

struct SkinCase {
    const char* name;
    bool rightListens;
    float gap;  // between the boxes' edges
    bool touch;
};

// Boxes carry Box2D's skin (0.01 each side): edges 0.015 apart touch, 0.03 apart do not,
// whether the other box listens too or stays silent.
TEST_F(TriggerTest, BoxesTouchWithinBox2DsSkinWhoeverListens) {
    const SkinCase cases[] = {
        {"two listeners, within the skin", true, 0.015f, true},
        {"two listeners, beyond it", true, 0.03f, false},
        {"a silent box, within the skin", false, 0.015f, true},
        {"a silent box, beyond it", false, 0.03f, false},
    };
    for (const SkinCase& c : cases) {
        journal.clear();
        GameObject& left = world.CreateObject("Left");
        left.AddComponent<BoxCollider2D>().isTrigger = true;
        left.AddComponent<ContactLog>(&journal);
        GameObject& right = world.CreateObject("Right");
        // The boxes are one unit wide, so centres 1 + gap apart leave exactly the gap between
        // their edges. The shift of 0.3 in y still leaves the two sides facing each other.
        right.SetLocalPosition({1.0f + c.gap, 0.3f});
        right.AddComponent<BoxCollider2D>().isTrigger = true;
        // Without a log the right box is silent. The cases come in pairs with the same gap because
        // the left box must hear the same either way.
        if (c.rightListens) right.AddComponent<ContactLog>(&journal);
        Run(1);
        EXPECT_EQ(CountOf(journal, "Left<Right"), c.touch ? 1 : 0) << c.name;
        left.Destroy();
        right.Destroy();
        world.ApplyPendingChanges();
    }
}

// Listeners meet each other by their bounds along x: a long bar hears every small one that
// reaches it, from either end or from within, and none beyond.
TEST_F(TriggerTest, ALongListenerHearsEveryListenerAlongIt) {
    GameObject& bar = world.CreateObject("Bar");
    bar.AddComponent<BoxCollider2D>(Vec2{10.0f, 0.2f}).isTrigger = true;
    bar.AddComponent<ContactLog>(&journal);
    // The bar ends at 5 and a circle adds 0.2, so contact stops at 5.2 from the centre. That takes
    // in -5.1, whose centre is past the end, and leaves out -6 and 5.3.
    const float places[] = {-6.0f, -5.1f, -4.5f, 0.0f, 4.9f, 5.3f};
    // The place is also the name, so the expected lines below must be built by std::to_string from
    // the same floats.
    for (const float x : places) Circle(std::to_string(x), {x, 0.0f}, 0.2f, true);
    Run(1);
    std::vector<std::string> heard;
    // The circles write lines about the bar too; these are left out to keep what the bar itself
    // heard.
    for (const std::string& entry : journal)
        if (entry.starts_with("Bar<")) heard.push_back(entry);
    EXPECT_THAT(heard, UnorderedElementsAre("Bar<" + std::to_string(-5.1f), "Bar<" + std::to_string(-4.5f),
                                            "Bar<" + std::to_string(0.0f), "Bar<" + std::to_string(4.9f)));
}

struct FilterCase {
    const char* name;
    int groupA, groupB;
    std::uint16_t categoryA, maskA, categoryB, maskB;
    bool touch;
};

// Colliders sharing a negative group never touch (a crowd of soldiers' bodies, the arrows
// in the air); others touch when each one's mask holds the other's category (an arrow
// passes over its own side).
TEST_F(TriggerTest, CollidersTouchAsTheirGroupsCategoriesAndMasksAllow) {
    constexpr std::uint16_t kAll = 0xFFFF;
    // A shared group other than 0 decides alone: negative never touches, positive touches even
    // with both masks at 0. Otherwise both masks must agree. Categories 2 and 4 with masks 1 | 4
    // and 1 | 2 pass, since 5 holds 4 and 3 holds 2. With masks kAll and 1 the first side accepts
    // 4 but the second lacks 2, so there is no contact.
    const FilterCase cases[] = {
        {"one negative group", -1, -1, 1, kAll, 1, kAll, false},
        {"another negative group", -2, -2, 1, kAll, 1, kAll, false},
        {"two negative groups", -1, -2, 1, kAll, 1, kAll, true},
        {"no group", 0, 0, 1, kAll, 1, kAll, true},
        {"a group and none", -1, 0, 1, kAll, 1, kAll, true},
        {"one positive group", 3, 3, 1, kAll, 1, kAll, true},
        {"a mask without the other's category", 0, 0, 2, kAll, 1, 4, false},
        {"masks with each other's categories", 0, 0, 2, 1 | 4, 4, 1 | 2, true},
        {"a mask the other's misses", 0, 0, 2, kAll, 4, 1, false},
        {"a shared positive group over the masks", 5, 5, 2, 0, 4, 0, true},
    };
    for (const FilterCase& c : cases) {
        journal.clear();
        GameObject& first = Circle("First", {0.0f, 0.0f}, 0.5f, true);
        GameObject& second = Circle("Second", {0.3f, 0.0f}, 0.5f, true);
        // The filters are set before the first step, so the circles, 0.3 apart and overlapping
        // from the start, are never stepped with other values.
        auto& a = *first.GetComponent<CircleCollider2D>();
        auto& b = *second.GetComponent<CircleCollider2D>();
        a.group = c.groupA;
        b.group = c.groupB;
        a.category = c.categoryA;
        a.mask = c.maskA;
        b.category = c.categoryB;
        b.mask = c.maskB;
        Run(2);
        EXPECT_EQ(CountOf(journal, "First<Second"), c.touch ? 1 : 0) << c.name;
        first.Destroy();
        second.Destroy();
        world.ApplyPendingChanges();
    }
}

// An offset set between steps is followed at the next step, the object unmoved.
TEST_F(TriggerTest, AColliderReachesWhereItsOffsetSaysAtTheNextStep) {
    Circle("Target", {3.0f, 0.0f}, 0.25f, true);
    GameObject& soldier = world.CreateObject("Soldier");
    auto& reach = soldier.AddComponent<CircleCollider2D>(0.25f);
    reach.isTrigger = true;
    Run(3);
    ASSERT_TRUE(journal.empty());
    // A plain write to the field is enough, with no call to announce it. It moves the circle onto
    // the target, where before it ended 2.5 short of it.
    reach.offset = {3.0f, 0.0f};
    Run(1);
    EXPECT_EQ(CountOf(journal, "Target<Soldier"), 1);
}

struct OrderCase {
    const char* name;
    std::vector<int> attachOrder;  // soldiers, by index, in the order their bodies attach
    bool afterHistory;             // other colliders came and went first
};

// An arrow landing on a crowd hears every soldier it overlaps in the step in the order
// their bodies attached: what the world held before cannot change which one it hits first.
TEST_F(TriggerTest, ContactsOfAStepComeInAttachOrderWhateverCameBefore) {
    const OrderCase cases[] = {
        {"left to right", {0, 1, 2, 3}, false},
        {"right to left", {3, 2, 1, 0}, false},
        {"shuffled", {2, 0, 3, 1}, false},
        {"shuffled, after other scenes' colliders", {2, 0, 3, 1}, true},
    };
    for (const OrderCase& c : cases) {
        journal.clear();
        if (c.afterHistory) {
            GameObject& old = world.CreateObject("Old");
            // Forty overlapping triggers from x = 0 to 1.95 fill the place where the crowd will
            // stand, so the world has taken on and given up many colliders there.
            for (int i = 0; i < 40; ++i) Circle("Old" + std::to_string(i), {0.05f * static_cast<float>(i), 0.0f}, 0.3f, true, &old);
            Run(2);
            old.Destroy();
            world.ApplyPendingChanges();
        }
        // Cleared a second time because the old circles have written lines about each other.
        journal.clear();
        GameObject& crowd = world.CreateObject("Crowd");
        for (int index : c.attachOrder) {
            GameObject& soldier = crowd.CreateChild("Soldier" + std::to_string(index));
            // The index sets the place and attachOrder the time. With {2, 0, 3, 1} the soldier at
            // 0.4 attaches first and must be heard first, though the one at 0 stands further left.
            soldier.SetLocalPosition({0.2f * static_cast<float>(index), 0.0f});
            auto& body = soldier.AddComponent<BoxCollider2D>(Vec2{0.4f, 1.0f});
            body.isTrigger = true;
            body.group = -1;
            Run(1);  // each attaches at its own step
        }
        // The arrow spans -0.2 to 0.8 and so overlaps all four soldiers in its first step. Sorting
        // by place or by distance would give the same list in each case, whereas the expected list
        // follows attachOrder.
        Circle("Arrow", {0.3f, 0.0f}, 0.5f, true);
        Run(2);
        Journal expected;
        for (int index : c.attachOrder) expected.push_back("Arrow<Soldier" + std::to_string(index));
        EXPECT_EQ(journal, expected) << c.name;
        world.Find("Arrow")->Destroy();
        crowd.Destroy();
        world.ApplyPendingChanges();
    }
}

}  // namespace
}  // namespace korvane
