/*
 * Checks how the pointer turns presses, moves and releases into events for handlers in an object
 * tree. A press on Icon, which has no handler, goes to Row above it; drags then climb from Row to
 * List, while the lift reaches Row alone. Handlers write to one shared journal, so the tests
 * compare order as well as content.
 */
#include "engine/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace korvane {
namespace {

// Notes the drags it gets as "object:Kind@delta".
class Dragged : public ComponentOf<Dragged>, public PointerHandler {
public:
    // The journal is borrowed and has to outlive the component.
    explicit Dragged(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDrag(const PointerEvent& e) override {
        last = e;
        journal_->push_back(Object().Name() + ":Drag@" + std::to_string(static_cast<int>(e.delta.x)) + "," +
                            std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnPointerUp(const PointerEvent&) override { journal_->push_back(Object().Name() + ":Up"); }
    void OnPointerClick(const PointerEvent&) override { journal_->push_back(Object().Name() + ":Click"); }

    PointerEvent last;

private:
    std::vector<std::string>* journal_;
};

// List* { Row* { Icon }, Spare }
class PointerDragTest : public ::testing::Test {
protected:
    PointerDragTest() : list(world.CreateObject("List")), row(list.CreateChild("Row")), icon(row.CreateChild("Icon")) {
        list.AddComponent<Dragged>(&journal);
        row.AddComponent<Dragged>(&journal);
    }

    // Declared before the world, so it is destroyed after the components that write to it.
    std::vector<std::string> journal;
    World world;
    GameObject& list;
    GameObject& row;
    GameObject& icon;
};

TEST_F(PointerDragTest, MovesDragThePressedObjectAndEveryHandlerAboveIt) {
    world.Pointer().Press(0, &icon, {10, 10});
    world.Pointer().Move(0, &icon, {13, 14});
    world.Pointer().Move(0, nullptr, {20, 4});
    // Each delta counts from the previous position, not from the press: (20, 4) - (13, 14) = (7,
    // -10). The second move drags although nothing is under the finger.
    EXPECT_EQ(journal, (std::vector<std::string>{"Row:Drag@3,4", "List:Drag@3,4", "Row:Drag@7,-10", "List:Drag@7,-10"}));
    const PointerEvent& last = list.GetComponent<Dragged>()->last;
    EXPECT_EQ(last.pressPosition, (Vec2{10, 10}));
    EXPECT_EQ(last.position, (Vec2{20, 4}));
    EXPECT_EQ(last.pressed, &row);
    EXPECT_EQ(last.target, &list);
}

TEST_F(PointerDragTest, ACancelledClickStillLiftsTheFinger) {
    world.Pointer().Press(0, &icon, {0, 0});
    // Affects only the press in progress; the same release without it ends in a click.
    world.Pointer().CancelClick(0);
    world.Pointer().Release(0, &icon, {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"Row:Up"}));
    // The next press clicks again.
    journal.clear();
    world.Pointer().Press(0, &icon, {0, 0});
    world.Pointer().Release(0, &icon, {0, 0});
    EXPECT_EQ(journal.back(), "Row:Click");
}

TEST_F(PointerDragTest, NoFingerDownOrNoMovementNoDrag) {
    world.Pointer().Move(0, &icon, {5, 5});
    world.Pointer().Press(1, &icon, {5, 5});
    // The target changes but the position does not, so the delta is zero and no drag is sent.
    world.Pointer().Move(1, &row, {5, 5});
    world.Pointer().CancelClick(3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace korvane
