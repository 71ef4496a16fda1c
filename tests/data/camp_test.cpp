/*
 * Exercises the player's troops in their two places: the camp, a grid of 15 positions that each
 * hold a troop or null, and the barrack, a list without gaps. Both are static data of MainModel,
 * so a test that runs several cases sets them again before each one. Troops are compared by
 * pointer, which works because the same text gives the same troop object. Merges are counted
 * through the daily mission statistics.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace korvane {
namespace {

using testing::ModelTest;

class CampTest : public ModelTest {
protected:
    static std::vector<UnitGroupInfo*> Troops(std::initializer_list<const char*> texts) {
        std::vector<UnitGroupInfo*> troops;
        for (const char* text : texts) troops.push_back(Troop(text));
        return troops;
    }
    // A key that was not counted yet has no entry, so a null result reads as zero merges.
    static int Merges() {
        const int* count = MissionManager::missionDailyStats.Find("merge");
        return count ? *count : 0;
    }
};

// Positions run row by row, five to a row, so a new column adds three numbers five apart: first 3,
// 8, 13, then 4, 9, 14. With 15 open, a further call adds nothing.
TEST_F(CampTest, ExtraSpacesOpenColumnsInOrder) {
    MainModel::AddNewSpaces();
    EXPECT_EQ(PrefsExtension::JoinList(MainModel::activeSlots), "0,1,2,5,6,7,10,11,12,3,8,13");
    EXPECT_TRUE(MainModel::IsActiveSlot(8));
    EXPECT_FALSE(MainModel::IsActiveSlot(9));
    MainModel::AddNewSpaces();
    EXPECT_EQ(PrefsExtension::JoinList(MainModel::activeSlots), "0,1,2,5,6,7,10,11,12,3,8,13,4,9,14");
    MainModel::AddNewSpaces();
    EXPECT_EQ(MainModel::activeSlots.size(), 15u) << "a full grid stays full";
}

TEST_F(CampTest, MoveSwapAndMerge) {
    // The target comes first and the source second. An empty target takes the troop and the source
    // becomes null.
    MainModel::UpdateCampData(3, 0, false);
    EXPECT_EQ(MainModel::campData[3], Troop("SwordMan-1"));
    EXPECT_EQ(MainModel::campData[0], nullptr);

    MainModel::campData[1] = Troop("Archer-2");
    // Both positions are taken and merging is off, so the two troops change places.
    MainModel::UpdateCampData(1, 3, false);
    EXPECT_EQ(MainModel::campData[1], Troop("SwordMan-1"));
    EXPECT_EQ(MainModel::campData[3], Troop("Archer-2"));

    // With merging on, the target ends one level higher and the source is emptied.
    MainModel::UpdateCampData(6, 1, true);
    EXPECT_EQ(MainModel::campData[6], Troop("SwordMan-2"));
    EXPECT_EQ(MainModel::campData[1], nullptr);
}

TEST_F(CampTest, PlacingATroopGoesToTheCampOrTheBarrack) {
    // Position 15, one past the camp, is the barrack.
    const struct {
        int position;
        UnitClass unitClass;
        int level;
        const char* camp;  // the position's troop after, or "" for none
        std::vector<UnitGroupInfo*> barrack;
    } cases[] = {
        {2, UnitClass::Gandalf, 4, "Gandalf-4", {}},
        {15, UnitClass::Orc, 1, "", Troops({"Orc-1"})},
        {3, UnitClass::Viking, 10, "Viking-10", {}},
        {15, UnitClass::Viking, 10, "", Troops({"Viking-10"})},
        {4, UnitClass::Orc, 11, "", {}},
        {15, UnitClass::Orc, 11, "", {}},
    };
    // Level 11 is above the highest troop level, so those two cases must leave both camp and
    // barrack empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.unitClass)) + "-" + std::to_string(c.level) + " at " + std::to_string(c.position));
        MainModel::campData.assign(15, nullptr);
        MainModel::barrackData.clear();
        MainModel::UpdateCampData(c.position, c.unitClass, c.level);
        // Position 15 lies past the end of the camp data and must not be used as an index.
        if (c.position < 15) {
            EXPECT_EQ(MainModel::campData[static_cast<std::size_t>(c.position)], Troop(c.camp));
        }
        EXPECT_EQ(MainModel::barrackData, c.barrack);
    }
}

// The result of a merge keeps the earlier place and can merge again. In the first case the first
// two Archer-1 become Archer-2 at the front, which then joins the last Archer-2 to make Archer-3;
// the third Archer-1 is left over, after two merges. Troops at level 10 stay as they are.
TEST_F(CampTest, MergeAllCollapsesFromTheFront) {
    const struct {
        std::vector<UnitGroupInfo*> before;
        std::vector<UnitGroupInfo*> after;
        int merges;
    } cases[] = {
        {Troops({"Archer-1", "SwordMan-2", "Archer-1", "Archer-1", "Archer-2"}), Troops({"Archer-3", "SwordMan-2", "Archer-1"}), 2},
        {Troops({"SwordMan-1", "SwordMan-1", "SwordMan-1", "SwordMan-1"}), Troops({"SwordMan-3"}), 3},
        {Troops({"Viking-10", "Viking-10"}), Troops({"Viking-10", "Viking-10"}), 0},
        {Troops({"Orc-9", "Orc-9"}), Troops({"Orc-10"}), 1},
        {{}, {}, 0},
    };
    for (const auto& c : cases) {
        // Clearing here makes the count belong to this case alone.
        MissionManager::missionDailyStats.Clear();
        MainModel::barrackData = c.before;
        MainModel::MergeAllBarrack();
        EXPECT_EQ(MainModel::barrackData, c.after);
        EXPECT_EQ(Merges(), c.merges);
    }
}

TEST_F(CampTest, BarrackQuestions) {
    // An equal pair is not enough: at the highest level there is nothing to merge into.
    MainModel::barrackData = Troops({"Viking-10", "Viking-10"});
    EXPECT_FALSE(MainModel::IsCanMergeBarrack());
    MainModel::barrackData = Troops({"Orc-2", "Archer-1", "Orc-2"});
    EXPECT_TRUE(MainModel::IsCanMergeBarrack());

    MainModel::barrackData = Troops({"Orc-2"});
    MainModel::campData.assign(15, nullptr);
    EXPECT_FALSE(MainModel::IsNoticeBarrack());
    MainModel::campData[7] = Troop("Orc-2");
    EXPECT_TRUE(MainModel::IsNoticeBarrack()) << "a barrack troop matching a camp troop";
    MainModel::barrackData = Troops({"Archer-1"});
    // Position 7 still holds its Orc-2, so the camp now has a pair of its own, yet nothing in the
    // barrack matches it.
    MainModel::campData[8] = Troop("Orc-2");
    EXPECT_FALSE(MainModel::IsNoticeBarrack()) << "two matching camp troops are no barrack notice";
}

TEST_F(CampTest, RemovingFromTheBarrackMovesLaterTroopsUp) {
    MainModel::barrackData = Troops({"Orc-1", "Archer-1", "Ninja-1"});
    MainModel::RemoveUnitFromBarrack(1);
    EXPECT_EQ(MainModel::barrackData, Troops({"Orc-1", "Ninja-1"}));
    // Positions outside the barrack are refused and remove nothing.
    for (int outside : {2, 5, -1}) {
        MainModel::RemoveUnitFromBarrack(outside);
        EXPECT_EQ(MainModel::barrackData, Troops({"Orc-1", "Ninja-1"})) << "position " << outside;
    }
}

}  // namespace
}  // namespace korvane
