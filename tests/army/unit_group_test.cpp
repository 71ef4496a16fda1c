/*
 * Checks when two troop groups count as equal, what an upgrade changes in a group, and how
 * selecting one moves and animates it. The tests build their groups through one helper, which puts
 * them on objects of the fixture's own world. Records come from the model fixture, so a group's
 * data can be compared by address with the record of the expected level.
 */
#include "battle/unit_group.h"

#include <gtest/gtest.h>

#include "data/unit_group_info.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "model_fixture.h"

namespace korvane::testing {
namespace {

class UnitGroupTest : public ModelTest {
protected:
    // The layout and the "figure" child are in place before the group is added and given its
    // record; Animation finds that child by the same name.
    UnitGroup& Troop(const char* text) {
        GameObject& object = world_.CreateObject(text);
        object.AddComponent<RectTransform>();
        object.CreateChild("figure").AddComponent<SkeletonGraphic>();
        UnitGroup& group = object.AddComponent<UnitGroup>();
        group.Set(*ModelTest::Troop(text));
        return group;
    }
    static const std::string& Animation(const UnitGroup& group) {
        return group.Object().Find("figure")->GetComponent<SkeletonGraphic>()->Player().StartAnimation();
    }

    World world_;
};

TEST_F(UnitGroupTest, OnlyTheSameClassAndLevelBelowTheTopMerge) {
    struct Case {
        const char* troop;
        const char* other;  // null: no troop
        bool equal;
    };
    // Level 10 is the top: two groups at level 9 are equal, two at level 10 are not.
    const Case cases[] = {
        {"Archer-3", "Archer-3", true},   {"Archer-3", "Archer-4", false}, {"Archer-3", "Ninja-3", false},
        {"Archer-9", "Archer-9", true},   {"Archer-10", "Archer-10", false}, {"Archer-3", nullptr, false},
    };
    for (const Case& c : cases) {
        const UnitGroup& troop = Troop(c.troop);
        const UnitGroup* other = c.other ? &Troop(c.other) : nullptr;
        EXPECT_EQ(troop.Equal(other), c.equal) << c.troop << " and " << (c.other ? c.other : "none");
    }
}

TEST_F(UnitGroupTest, UpgradeTakesTheNextLevelsSharedRecord) {
    UnitGroup& troop = Troop("Gandalf-4");
    troop.Upgrade();
    const UnitGroupInfo* next = ModelTest::Troop("Gandalf-5");
    // Compares addresses: the group points at the next level's record itself, not at a copy of it.
    EXPECT_EQ(troop.data(), next);
    EXPECT_EQ(troop.level, 5);
    EXPECT_EQ(troop.damage, next->damage);
    EXPECT_EQ(troop.health, next->health);
    EXPECT_EQ(troop.count, next->count);
}

TEST_F(UnitGroupTest, PickedUpItFliesRaisedAndPutDownItIdlesInPlace) {
    UnitGroup& troop = Troop("Pikeman-2");
    RectTransform& layout = *troop.Object().GetComponent<RectTransform>();
    layout.anchoredPosition = {0.0f, 12.0f};
    troop.OnSelect();
    EXPECT_EQ(layout.anchoredPosition, (Vec2{0.0f, 12.0f + UnitGroup::kRaise}));
    EXPECT_EQ(Animation(troop), "fly");
    troop.OnDeselect();
    // Deselecting sets the position to zero instead of taking the raise off again, so the 12 it
    // started from is gone.
    EXPECT_EQ(layout.anchoredPosition, Vec2{});
    EXPECT_EQ(Animation(troop), "idle");
}

}  // namespace
}  // namespace korvane::testing
