/*
 * Plays finger gestures on the camp grid and checks that the stored profile, the raised events and
 * the drawn slots agree afterwards. Most tests fill the profile before calling Open, since the
 * grid is built from the profile as it stands then; later changes have to reach the grid through
 * events. A gesture needs a world step after each press, move and lift before its outcome is read.
 * The profile and the camp's finger state are static, so most tables rebuild everything between
 * cases.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "army/camp.h"
#include "army/main_controller.h"
#include "army/slot_unit.h"
#include "battle/unit_group.h"
#include "camp_fixture.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/test_driver.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/rect_transform.h"
#include "screens/audio_manager.h"
#include "screens/tutorial.h"

namespace korvane::testing {
namespace {

// A slot goes back to this sprite once the dragged troop leaves it or the drag ends; the one below
// marks the slot the troop currently hangs over.
constexpr const char* kTile = "ui/camp-slot";
constexpr const char* kTileUnderTroop = "ui/camp-slot-highlight";

// Adds a record of opened popups and a count of merge events to the camp fixture, so a test can
// also prove that nothing was raised.
class CampFlowTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        // Fresh runs SetUp again on the same fixture object, where the member initialisers do not
        // run a second time, so the records are emptied here.
        opened_.clear();
        merges_ = 0;
        MainController::openPopupEvent.Subscribe(heard_, [this](PopupType type, const std::any& data) {
            // The pointer form of any_cast gives null instead of throwing when the payload has
            // another type. Such a popup is recorded by its type alone, while an unlocked troop
            // reads like "UnlockUnit Archer-3".
            UnitGroupInfo* const* troop = std::any_cast<UnitGroupInfo*>(&data);
            opened_.push_back(std::string(ToString(type)) + (troop ? " " + TextOf(*troop) : ""));
        });
        MainController::onMergeUnit.Subscribe(heard_, [this] { ++merges_; });
    }
    void TearDown() override {
        // Both handlers capture this fixture, so they are dropped before the base class takes the
        // world down.
        heard_.Clear();
        CampTest::TearDown();
    }

    // A new case of a table starts from a fresh model and world.
    void Fresh() {
        // Tearing down first keeps the calls paired, as the framework adds one SetUp before the
        // test and one TearDown after it. camp_ and canvas_ point into the destroyed world until
        // Open sets them again.
        TearDown();
        SetUp();
    }

    bool MergeSoundPlays() const {
        const AudioManager* audio = AudioManager::InstanceIfExists();
        if (!audio) return false;
        // The first entry with the merge sound's name decides, playing or not; without such an
        // entry the answer is false.
        for (const AudioManager::Sound& sound : audio->sounds)
            if (sound.name == GameConstant::AUDIO_MERGE_TROOP) return audio_.IsPlaying(sound.source.Id());
        return false;
    }
    const Image& Tile(int slot) const { return *SlotObject(slot).GetComponent<Image>(); }
    // Walks closed slots too and returns indexes in ascending order, so expected lists must be
    // sorted.
    std::vector<int> SlotsShowing(std::string_view part) const {
        std::vector<int> slots;
        for (int i = 0; i < GameConstant::MAX_SLOT_COUNT; ++i)
            if (Shown(i, part)) slots.push_back(i);
        return slots;
    }
    // Whether a finger over the slot's middle would reach the slot.
    bool TakesTouches(int slot) {
        // Compares the object that would handle the touch, not the object hit. A cover over the
        // slot therefore makes this false even though the slot itself is unchanged.
        return PointerDispatcher::HandlerObject(UiRaycaster().Hit(*world_, CanvasCenterOf(SlotObject(slot)))) ==
               &SlotObject(slot);
    }

    Subscriptions heard_;
    std::vector<std::string> opened_;
    int merges_ = 0;
};

TEST_F(CampFlowTest, TwoLevel2ArchersMergeIntoOneLevel3Archer) {
    for (bool reachedBefore : {false, true}) {
        SCOPED_TRACE(reachedBefore ? "level 3 reached before" : "level 3 new");
        Fresh();
        PlaceOnly({{0, "Archer-2"}, {1, "Archer-2"}, {6, "SwordMan-1"}});
        // Marks level 3 as known before the merge, so the same merge must then open no popup.
        if (reachedBefore) MainModel::UnlockNewUnitLevel(*Troop("Archer-3"));
        Open();

        Drag(0, 1);

        // The result stands on the slot dropped on and the source slot is emptied. Texts cover the
        // whole camp, so the uninvolved SwordMan is checked as well.
        EXPECT_EQ(CampTexts(), TextsOf({{1, "Archer-3"}, {6, "SwordMan-1"}}));
        EXPECT_EQ(Counted(GameConstant::MISSION_KEY_MERGE), 1);
        EXPECT_EQ(merges_, 1);
        EXPECT_EQ(opened_, reachedBefore ? std::vector<std::string>{} : std::vector<std::string>{"UnlockUnit Archer-3"});
        // Holds in both rounds: when level 3 was new, the merge itself must have recorded it as
        // reached.
        EXPECT_FALSE(MainModel::IsNewUnitLevel(UnitClass::Archer, 3));
        EXPECT_TRUE(MergeSoundPlays());
        EXPECT_TRUE(Shown(1, "effectMerge"));
        EXPECT_EQ(Part(1, "iconLevel")->GetComponent<Image>()->sprite, "ui/level-3");
        EXPECT_FALSE(Shown(0, "iconLevel"));
        ExpectGridShowsProfile();
    }
}

TEST_F(CampFlowTest, DropsMoveOrSwapTroopsAndNeverMergeOthers) {
    struct Case {
        const char* name;
        Placed before;
        int from, to;
        Placed after;
    };
    // Each row breaks one condition for a merge: a troop on the target, same class, same level, a
    // level below 10, or a different slot. Swapping two equal Orc-10 reads the same before and
    // after, so that row shows only that they did not become one troop.
    const Case cases[] = {
        {"onto an empty slot", {{6, "SwordMan-1"}}, 6, 2, {{2, "SwordMan-1"}}},
        {"onto another class", {{0, "Archer-2"}, {1, "SwordMan-3"}}, 0, 1, {{0, "SwordMan-3"}, {1, "Archer-2"}}},
        {"onto another level", {{0, "Archer-2"}, {5, "Archer-3"}}, 0, 5, {{0, "Archer-3"}, {5, "Archer-2"}}},
        {"level 10 onto level 10", {{0, "Orc-10"}, {12, "Orc-10"}}, 12, 0, {{0, "Orc-10"}, {12, "Orc-10"}}},
        {"back onto its own slot", {{7, "Ninja-4"}}, 7, 7, {{7, "Ninja-4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        PlaceOnly(c.before);
        Open();
        // Taken after Open, because Fresh destroys the previous grid, and read again after the
        // drag to see that the highlight is gone.
        const Image& target = *SlotObject(c.to).GetComponent<Image>();

        Drag(c.from, c.to);

        // TextsOf leaves unlisted slots as empty strings, so this also proves that no troop was
        // left behind or duplicated.
        EXPECT_EQ(CampTexts(), TextsOf(c.after));
        EXPECT_EQ(Counted(GameConstant::MISSION_KEY_MERGE), 0);
        EXPECT_EQ(merges_, 0);
        EXPECT_EQ(target.sprite, kTile);
        EXPECT_FALSE(Shown(c.to, "textUnitClass"));
        EXPECT_TRUE(SlotsShowing("effectIdenticalUnit").empty());
        ExpectGridShowsProfile();
    }
}

TEST_F(CampFlowTest, TheTroopLandsOnTheLastSlotTheDraggingFingerEntered) {
    struct Case {
        const char* name;
        std::vector<int> over;  // then the finger leaves the grid and lifts
        int lands;
    };
    // Slot 8 belongs to the column 3, 8, 13, which is closed for a new player. Entering it does
    // not replace slot 7 as the landing place.
    const Case cases[] = {
        {"over slot 7", {7}, 7},
        {"over slots 7 and 2", {7, 2}, 2},
        {"over 7 and back over its own slot", {7, 6}, 6},
        {"over nothing", {}, 6},
        {"over slot 7, then closed slot 8", {7, 8}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        PlaceOnly({{6, "Archer-5"}});
        Open();
        Finger finger(*world_, 0);
        finger.Down(SlotObject(6));
        Step();
        for (int slot : c.over) {
            finger.MoveOver(SlotObject(slot));
            Step();
        }
        // Lifting away from the grid leaves no slot under the finger, so the landing can only come
        // from the last slot entered.
        finger.MoveTo(Finger::kOffTheGrid);
        Step();
        finger.Up();
        Step();

        EXPECT_EQ(CampTexts(), TextsOf({{c.lands, "Archer-5"}}));
        // Both values are static and would outlive this camp; -1 means that no slot is selected.
        EXPECT_EQ(Camp::s_slotIndexSelected, -1);
        EXPECT_EQ(Camp::s_nFingersOn, 0);
        for (int slot : c.over) EXPECT_EQ(Tile(slot).sprite, kTile) << "slot " << slot;
        ExpectGridShowsProfile();
    }
}

TEST_F(CampFlowTest, WhileDraggingTheTroopHangsRaisedOverTheSlotItWouldLandOn) {
    // Three Archer-2 can merge with one another. The lone Gandalf-3 has no partner, and the two
    // Archer-10 are a matching pair at the top level, so neither may light up.
    PlaceOnly({{0, "Archer-2"}, {5, "Archer-2"}, {10, "Archer-2"}, {1, "Gandalf-3"}, {2, "Archer-10"}, {12, "Archer-10"}});
    Open();
    EXPECT_EQ(SlotsShowing("effectIdenticalUnit"), (std::vector<int>{0, 5, 10}));

    Finger finger(*world_, 0);
    finger.Down(SlotObject(0));
    Step();
    finger.MoveOver(SlotObject(7));
    Step();

    // During a drag slot 0 still owns the troop, although the troop's object already hangs under
    // slot 7.
    UnitGroup* dragged = Slot(0).Unit();
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->Object().Parent(), Part(7, "unit"));
    // A troop at rest sits at offset zero; only a held one is lifted by kRaise.
    EXPECT_EQ(dragged->Object().GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, UnitGroup::kRaise}));
    EXPECT_EQ(Tile(7).sprite, kTileUnderTroop);
    EXPECT_EQ(Tile(0).sprite, kTile);
    EXPECT_TRUE(Shown(7, "textUnitClass"));
    EXPECT_EQ(Part(7, "textUnitClass")->GetComponent<Text>()->Value(), "ARCHER");
    EXPECT_EQ(Part(7, "iconLevel")->GetComponent<Image>()->sprite, "ui/level-2");
    EXPECT_FALSE(Shown(0, "textUnitClass"));
    EXPECT_FALSE(Shown(0, "iconLevel")) << "the badge went with the troop";
    // The one it came from stops pointing itself out; the ones it can merge with light up.
    EXPECT_EQ(SlotsShowing("effectIdenticalUnit"), (std::vector<int>{5, 10}));
    EXPECT_EQ(SlotsShowing("effectCanMerge"), (std::vector<int>{5, 10}));
    EXPECT_EQ(CampTexts()[0], "Archer-2");  // stored where it came from until it lands

    finger.MoveOver(SlotObject(5));
    Step();
    finger.Up();
    Step();
    EXPECT_TRUE(SlotsShowing("effectCanMerge").empty());
    EXPECT_TRUE(SlotsShowing("effectIdenticalUnit").empty());
    // Two Archer-2 became one Archer-3 on slot 5, which leaves slot 10 as the only Archer-2 and so
    // without a highlight.
    EXPECT_EQ(CampTexts()[5], "Archer-3");
    ExpectGridShowsProfile();
}

// Wherever a drag ends, the troop's cell shows its badge again.
TEST_F(CampFlowTest, ATroopPutBackOrRefusedShowsItsBadgeAgain) {
    // Two ways for a drag to end where it began: slot 0 is the source itself, and slot 3 lies in a
    // closed column.
    const struct {
        const char* name;
        int dropOn;
    } cases[] = {{"put back on its own cell", 0}, {"dropped on a locked cell", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceOnly({{0, "Archer-2"}});
        Open();
        Finger finger(*world_, 0);
        finger.Down(SlotObject(0));
        Step();
        // The press alone takes the badge off the slot, before the finger has moved.
        EXPECT_FALSE(Shown(0, "iconLevel"));
        finger.MoveOver(SlotObject(c.dropOn));
        Step();
        finger.Up();
        Step();
        EXPECT_TRUE(Shown(0, "iconLevel"));
        EXPECT_EQ(CampTexts()[0], "Archer-2");
    }
}

TEST_F(CampFlowTest, ASecondFingerStopsTouchesUntilOneIsLeftAndEitherLiftCompletesTheDrag) {
    // Finger 1 is the one that does not drag. Both lifting orders must give the same camp.
    for (int firstLifted : {1, 0}) {
        SCOPED_TRACE("finger " + std::to_string(firstLifted) + " lifts first");
        Fresh();
        Open();
        Finger dragging(*world_, 0), second(*world_, 1);
        dragging.Down(SlotObject(0));
        Step();
        dragging.MoveOver(SlotObject(1));
        Step();
        second.Down(SlotObject(7));
        Step();

        // With two fingers down, open slots refuse touches like closed ones, and the highlight on
        // slot 1 is cleared although the troop still hangs there.
        for (int i = 0; i < GameConstant::MAX_SLOT_COUNT; ++i) {
            EXPECT_EQ(Tile(i).sprite, kTile) << "slot " << i;
            EXPECT_FALSE(Shown(i, "textUnitClass")) << "slot " << i;
            EXPECT_FALSE(TakesTouches(i)) << "slot " << i;
        }
        // The troop stays where the dragging finger took it; the second finger moves nothing.
        second.MoveOver(SlotObject(2));
        // Slot 5 is open and empty, so only the second finger's presence keeps the troop from
        // following.
        dragging.MoveOver(SlotObject(5));
        Step();
        EXPECT_EQ(Slot(0).Unit()->Object().Parent(), Part(1, "unit"));

        (firstLifted == 1 ? second : dragging).Up();
        Step();
        // The first lift lands the troop on slot 1, the last slot entered before the second finger
        // came down, even when the lifted finger is not the dragging one.
        EXPECT_EQ(CampTexts(), TextsOf({{1, "SwordMan-1"}, {6, "SwordMan-1"}, {10, "SwordMan-1"}}));
        EXPECT_TRUE(TakesTouches(2));
        ExpectGridShowsProfile();

        (firstLifted == 1 ? dragging : second).Up();
        Step();
        // The last lift must not drop the troop a second time; it only brings the finger count
        // back to zero.
        EXPECT_EQ(CampTexts(), TextsOf({{1, "SwordMan-1"}, {6, "SwordMan-1"}, {10, "SwordMan-1"}}));
        EXPECT_EQ(Camp::s_nFingersOn, 0);
    }
}

TEST_F(CampFlowTest, APopupBlockerOverTheGridKeepsEveryTroopInPlace) {
    Open();
    // Added to the canvas after the grid and stretched over all of it, so touches meet the blocker
    // before any slot.
    GameObject& blocker = canvas_->CreateChild("dim");
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<InputBlocker>();
    Step();
    const auto before = CampTexts();

    // Without the blocker this drag would merge two SwordMan-1, and the next would move a troop to
    // an empty slot, so an unchanged camp is a real result.
    Drag(0, 6);
    Drag(6, 1);

    EXPECT_EQ(CampTexts(), before);
    EXPECT_EQ(merges_, 0);
    EXPECT_EQ(Camp::s_nFingersOn, 0);
    // The path-based driver has to report failure here too, rather than reach the covered slots by
    // name.
    TestDriver driver(*world_);
    EXPECT_FALSE(driver.Drag("Canvas/camp/slot-0", "Canvas/camp/slot-6").ok);
    ExpectGridShowsProfile();
}

TEST_F(CampFlowTest, OnlyActiveSlotsTakeTouchesAndShowTheirTileInFull) {
    struct Case {
        int extraColumns;
        float gridX;
    };
    // The layout's place for nine open slots, then the middle of the yard.
    Open();
    // Copied as a number because Fresh destroys this camp before the value is compared.
    const float layoutX = camp_->Object().GetComponent<RectTransform>()->anchoredPosition.x;
    EXPECT_LT(layoutX, 0.0f);
    for (const Case c : {Case{0, layoutX}, Case{1, 0.0f}, Case{2, 0.0f}}) {
        SCOPED_TRACE(std::to_string(9 + 3 * c.extraColumns) + " active slots");
        Fresh();
        // Each call opens one column of three slots, giving 9, 12 or 15, and must come before Open
        // for the grid to be built with them.
        for (int i = 0; i < c.extraColumns; ++i) MainModel::AddNewSpaces();
        MainModel::campData[3] = Troop("Viking-1");  // stored on a slot that may be closed
        Open();

        EXPECT_FLOAT_EQ(camp_->Object().GetComponent<RectTransform>()->anchoredPosition.x, c.gridX);
        for (int i = 0; i < GameConstant::MAX_SLOT_COUNT; ++i) {
            const bool active = MainModel::IsActiveSlot(i);
            EXPECT_EQ(TakesTouches(i), active) << "slot " << i;
            EXPECT_EQ(Tile(i).color.Alpha() == 1.0f, active) << "slot " << i;
            EXPECT_EQ(Shown(i, "iconLock"), !active) << "slot " << i;
        }
        // With slot 3 open, the Viking moves to slot 2 and the SwordMan then takes the emptied
        // slot 3. With it closed, the first drag never starts and the second finds no slot to land
        // on, so both troops stay.
        Drag(3, 2);
        Drag(0, 3);
        const bool open = c.extraColumns > 0;
        EXPECT_EQ(CampTexts(), open ? TextsOf({{2, "Viking-1"}, {3, "SwordMan-1"}, {6, "SwordMan-1"}, {10, "SwordMan-1"}})
                                    : TextsOf({{0, "SwordMan-1"}, {3, "Viking-1"}, {6, "SwordMan-1"}, {10, "SwordMan-1"}}));
        ExpectGridShowsProfile();
    }
    // Opened while the grid is shown.
    Fresh();
    Open();
    // No step follows, so the grid has to move and open its slots within this call.
    MainController::UnlockNewSpaces();
    EXPECT_FLOAT_EQ(camp_->Object().GetComponent<RectTransform>()->anchoredPosition.x, 0.0f);
    for (int slot : {3, 8, 13}) {
        EXPECT_TRUE(TakesTouches(slot)) << "slot " << slot;
        EXPECT_FLOAT_EQ(Tile(slot).color.Alpha(), 1.0f) << "slot " << slot;
    }
    // One unlock opens a single column, so the last one stays closed.
    EXPECT_FALSE(TakesTouches(4));
}

TEST_F(CampFlowTest, DeployModePlacesTheBarrackTroopOnTheSlotTouched) {
    struct Case {
        const char* name;
        int slot;
        Placed campAfter;
        std::vector<std::string> barrackAfter;
        int mergeMissions;
        std::vector<int> identicalAfter;
    };
    // An empty slot just takes the troop, an identical one merges to Archer-4 and counts for the
    // mission, and a different one is exchanged, with SwordMan-3 joining the end of the barrack
    // behind Pikeman-1.
    const Case cases[] = {
        {"an empty slot", 5, {{1, "Archer-3"}, {2, "SwordMan-3"}, {5, "Archer-3"}}, {"Pikeman-1"}, 0, {1, 5}},
        {"an identical troop", 1, {{1, "Archer-4"}, {2, "SwordMan-3"}}, {"Pikeman-1"}, 1, {}},
        {"another troop", 2, {{1, "Archer-3"}, {2, "Archer-3"}}, {"Pikeman-1", "SwordMan-3"}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        PlaceOnly({{1, "Archer-3"}, {2, "SwordMan-3"}});
        MainModel::barrackData = {Troop("Archer-3"), Troop("Pikeman-1")};
        Open();
        // The home scene leaves deploy mode once the troop is placed.
        Subscriptions home;
        MainController::onDoneDeployUnit.Subscribe(home, [this] { camp_->OnExitDeployMode(); });
        camp_->OnEnterDeployMode(MainModel::barrackData[0], 0);
        // The camp holds a single Archer-3, which would have no partner there; it lights up
        // because it matches the troop being deployed.
        EXPECT_EQ(SlotsShowing("effectIdenticalUnit"), (std::vector<int>{1}));

        Finger finger(*world_, 0);
        // Placing takes only a press and a lift on the same slot, with no drag.
        finger.Down(SlotObject(c.slot));
        Step();
        finger.Up();
        Step();

        EXPECT_EQ(CampTexts(), TextsOf(c.campAfter));
        std::vector<std::string> barrack;
        for (const UnitGroupInfo* troop : MainModel::barrackData) barrack.push_back(TextOf(troop));
        EXPECT_EQ(barrack, c.barrackAfter);
        EXPECT_EQ(Counted(GameConstant::MISSION_KEY_MERGE), c.mergeMissions);
        EXPECT_FALSE(Camp::s_isDeploy);
        EXPECT_EQ(SlotsShowing("effectIdenticalUnit"), c.identicalAfter);
        ExpectGridShowsProfile();
    }
}

TEST_F(CampFlowTest, RecruitsShowUpOnTheirSlotAndJoinTheHighlights) {
    Open();
    // Slots 0, 6 and 10 are taken, so the recruit goes to slot 1, the lowest free one. The grid is
    // already open and must pick up the change.
    MainController::RecruitNewUnit(UnitClass::SwordMan, 1);
    Step();
    EXPECT_EQ(CampTexts()[1], "SwordMan-1");
    EXPECT_EQ(SlotsShowing("effectIdenticalUnit"), (std::vector<int>{0, 1, 6, 10}));
    ExpectGridShowsProfile();
}

TEST_F(CampFlowTest, TheMergeTutorialRefusesDropsOutsideItsSlotsAndEndsWithTheFirstMerge) {
    Open();
    Subscriptions home;
    int passed = 0;
    MainController::onPassTutorialMerge.Subscribe(home, [&passed] { ++passed; });
    Tutorial::isOn = true;
    // Raised after Open, so that the camp already exists to hear which slots the tutorial allows.
    Tutorial::onPlayMerge.Raise(Tutorial::kMergeSlots);

    // Slot 1 is open and empty and would normally accept the troop; only the tutorial sends it
    // back to slot 0.
    Drag(0, 1);
    EXPECT_EQ(CampTexts(), TextsOf({{0, "SwordMan-1"}, {6, "SwordMan-1"}, {10, "SwordMan-1"}}));
    EXPECT_FALSE(Shown(1, "iconLevel"));
    EXPECT_EQ(passed, 0);
    ExpectGridShowsProfile();

    Drag(0, 6);
    EXPECT_EQ(CampTexts(), TextsOf({{6, "SwordMan-2"}, {10, "SwordMan-1"}}));
    EXPECT_EQ(passed, 1);

    // The merge hands over to the hand on the play button, which keeps the camp still.
    EXPECT_FALSE(TakesTouches(10));
    Tutorial::isOn = false;
    Tutorial::onStopMerge.Raise();
    MainController::StopTutorialPointButtonFeature();
    // Slot 1 refused a drop during the tutorial, so landing here shows that the restriction is
    // lifted along with the touch lock.
    Drag(10, 1);
    EXPECT_EQ(CampTexts(), TextsOf({{1, "SwordMan-1"}, {6, "SwordMan-2"}}));
    ExpectGridShowsProfile();
}

}  // namespace
}  // namespace korvane::testing
