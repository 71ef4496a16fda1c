/*
 * Checks that a player's profile comes through saving and loading unchanged, and that old, damaged
 * or missing stored text still gives a usable profile. State sits in static MainModel fields and
 * in the preference store; a test changes one or the other, calls SaveGame or LoadGame, and reads
 * the fields or the stored text back. Time comes from the fixture's clock_, which tests move by
 * hand, because a load compares the stored day and time with the present to reset daily counters,
 * weekly missions, sale timers and shop offers. Moving the clock has no effect on loaded fields
 * until the next LoadGame.
 */
#include <gtest/gtest.h>

#include "data/game_constant.h"
#include "engine/log.h"
#include "model_fixture.h"

namespace korvane {
namespace {

using testing::ModelTest;
using K = GameConstant;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ProfileTest : public ModelTest {};

// The body calls no load, so it relies on ModelTest having loaded from an empty store before it
// runs. A changed starting value for new players has to be changed here too.
TEST_F(ProfileTest, EmptyStoreLoadsANewPlayer) {
    EXPECT_EQ(MainModel::level, 0);
    EXPECT_EQ(MainModel::totalGold, 1000);
    EXPECT_EQ(MainModel::totalDiamond, 0);
    // An ASSERT, because the loop below indexes fifteen positions and would read past the end of a
    // shorter vector.
    ASSERT_EQ(MainModel::campData.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(MainModel::campData[static_cast<std::size_t>(i)], (i == 0 || i == 6 || i == 10) ? Troop("SwordMan-1") : nullptr)
            << "position " << i;
    // Nine of the fifteen positions start open, in three runs of three from 0, 5 and 10. The
    // starting troops at 0, 6 and 10 all stand in open positions.
    EXPECT_EQ(MainModel::activeSlots, (std::vector<std::string>{"0", "1", "2", "5", "6", "7", "10", "11", "12"}));
    EXPECT_TRUE(MainModel::barrackData.empty());
    EXPECT_EQ(PrefsExtension::JoinDictionary(MainModel::unitsUnlocked), "SwordMan:1");
    EXPECT_EQ(MainModel::soundState, 1);
    EXPECT_EQ(MainModel::musicState, 1);
    EXPECT_EQ(MainModel::vibraState, 1);
    EXPECT_TRUE(MainModel::isFirstTimeOpenUnitPack && MainModel::isFirstTimeOpenBarrack &&
                MainModel::isFirstTimeOpenGame && MainModel::isFirstTimeShowSkill);
    EXPECT_FALSE(MainModel::listItemOffer.has_value());
    // With no save time to count from, the elapsed time is the largest int instead of 0, so a
    // first start looks like a very long absence.
    EXPECT_EQ(MainModel::timeElapsedOffline, std::numeric_limits<int>::max()) << "a first start has never saved";
}

// Nearly all the fields get a value a new player would not have, so a field left out of saving or
// loading comes back as its default and fails below. A newly saved field needs a line in both
// halves of this test.
TEST_F(ProfileTest, EveryFieldSurvivesSaveAndLoad) {
    MainModel::level = 17;
    // One call opens three more positions, taking the nine of a new player to the twelve expected
    // after the reload.
    MainModel::AddNewSpaces();
    MainModel::campData[3] = Troop("Viking-4");
    // Position 0 holds a SwordMan for a new player. Emptying it checks that a stored empty
    // position stays empty and is not filled from the starting camp.
    MainModel::campData[0] = nullptr;
    MainModel::barrackData = {Troop("Orc-2"), Troop("Archer-7")};
    MainModel::totalGold = 123456;
    MainModel::totalDiamond = 77;
    MainModel::isFirstTimeOpenUnitPack = false;
    MainModel::isFirstTimeOpenBarrack = false;
    MainModel::isFirstTimeShowSkill = false;
    MainModel::attendanceDay = 4;
    MainModel::checkedIn = true;
    // The offer list is dropped on load when its day stamp is not today's, so the stamp has to be
    // set for the two offers to come back.
    MainModel::SetLastDayOpenShopOffer();
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{{1, Troop("Archer-3")}, {0, Troop("Ninja-5")}};
    MainModel::keyCount = 2;
    MainModel::freeCountSpecialChest = 1;
    MainModel::freeCountShopGold = 2;
    MainModel::freeCountShopDiamond = 3;
    MainModel::UpdateSettingOption(0, 1, 0);
    MainModel::featureUnlockId = 4;
    MainModel::isUnlockBarrack = true;
    MainModel::unitsUnlocked.Set("Viking", 4);
    MainModel::timeRemainSpin = 120;
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = 5;
    MainModel::nConsecutiveLoseTime = 2;
    MainModel::isPickUpKey = true;

    // The minute passes before the save, so it must not count as time offline. Elapsed time runs
    // from the save to the load, which here is 0.
    clock_.Advance(60);
    SaveAndReload();

    EXPECT_EQ(MainModel::level, 17);
    EXPECT_EQ(MainModel::activeSlots.size(), 12u);
    EXPECT_EQ(MainModel::campData[3], Troop("Viking-4"));
    EXPECT_EQ(MainModel::campData[0], nullptr);
    // The vectors hold pointers, so they are equal only if the load turned each stored name into
    // the same UnitGroupInfo object that Troop returns, in the same order.
    EXPECT_EQ(MainModel::barrackData, (std::vector<UnitGroupInfo*>{Troop("Orc-2"), Troop("Archer-7")}));
    EXPECT_EQ(MainModel::totalGold, 123456);
    EXPECT_EQ(MainModel::totalDiamond, 77);
    EXPECT_FALSE(MainModel::isFirstTimeOpenUnitPack);
    EXPECT_FALSE(MainModel::isFirstTimeOpenBarrack);
    EXPECT_FALSE(MainModel::isFirstTimeShowSkill);
    EXPECT_FALSE(MainModel::isFirstTimeOpenGame) << "any save ends the first-time flag";
    EXPECT_EQ(MainModel::attendanceDay, 4);
    EXPECT_TRUE(MainModel::checkedIn);
    ASSERT_TRUE(MainModel::listItemOffer.has_value());
    ASSERT_EQ(MainModel::listItemOffer->size(), 2u);
    // An offer is written as stock, troop class and level joined by dashes, so a stock of 1 and
    // Archer-3 give 1-Archer-3.
    EXPECT_EQ((*MainModel::listItemOffer)[0].ToString(), "1-Archer-3");
    EXPECT_EQ((*MainModel::listItemOffer)[1].unitInfo, Troop("Ninja-5"));
    EXPECT_EQ(MainModel::keyCount, 2);
    EXPECT_EQ(MainModel::freeCountSpecialChest, 1);
    EXPECT_EQ(MainModel::freeCountShopGold, 2);
    EXPECT_EQ(MainModel::freeCountShopDiamond, 3);
    EXPECT_EQ(MainModel::musicState, 0);
    EXPECT_EQ(MainModel::soundState, 1);
    EXPECT_EQ(MainModel::vibraState, 0);
    EXPECT_EQ(MainModel::featureUnlockId, 4);
    EXPECT_TRUE(MainModel::isUnlockBarrack);
    // The starting SwordMan entry is kept beside the added Viking. Pairs are joined by semicolons,
    // with a colon between class and level.
    EXPECT_EQ(PrefsExtension::JoinDictionary(MainModel::unitsUnlocked), "SwordMan:1;Viking:4");
    EXPECT_EQ(MainModel::timeRemainSpin, 120);
    EXPECT_EQ(MainModel::nTimeGetRewardWithoutWatchAdsInDay, 5);
    EXPECT_EQ(MainModel::nConsecutiveLoseTime, 2);
    EXPECT_TRUE(MainModel::isPickUpKey);
    EXPECT_EQ(MainModel::timeElapsedOffline, 0) << "saved and loaded at the same moment";
}

// Stores written with the name Orge must still load. The load maps it to Orc in both camp and
// barrack, and the next save writes the new name, so the old one is gone from the store after one
// round.
TEST_F(ProfileTest, OldOrcNameIsRewrittenAndSavedBack) {
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, "Orge-3,,,,,,,,,,,,,,");
    PrefsExtension::SetString(K::PLAYER_PREF_BARRACK, "Orge-1,,Archer-2");
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::campData[0], Troop("Orc-3"));
    EXPECT_EQ(MainModel::barrackData, (std::vector<UnitGroupInfo*>{Troop("Orc-1"), Troop("Archer-2")}))
        << "empty barrack entries are skipped";
    MainModel::SaveGame();
    // Empty camp entries are written back because an entry's place in the text is its position in
    // the grid. The barrack has no fixed places, so its gap closes up.
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_CAMP, ""), "Orc-3,,,,,,,,,,,,,,");
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_BARRACK, ""), "Orc-1,Archer-2");
}

TEST_F(ProfileTest, DamagedTroopEntriesReadAsEmptyAndTheRestIsKept) {
    // The first five entries each fail in their own way: an unknown class, a level the table
    // lacks, no level, a level that is no number, and level 0. SwordMan-2 at index 5 shows that a
    // bad entry keeps its place and does not shift the ones after it.
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, "Dragon-2,Archer-11,Archer,Archer-x,Archer-0,SwordMan-2,,,,,,,,,");
    PrefsExtension::SetString(K::PLAYER_PREF_BARRACK, "Ninja-3,Wizard-1,Ninja--1");
    // A plain value beside the damaged text shows that bad troops do not stop the rest of the
    // profile from loading.
    PrefsExtension::SetInt(K::PLAYER_PREF_USER_COIN, 4321);
    // Must exist before LoadGame, since the lines it looks for are written during the load.
    LogCapture log;
    MainModel::LoadGame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MainModel::campData[static_cast<std::size_t>(i)], nullptr) << i;
    EXPECT_EQ(MainModel::campData[5], Troop("SwordMan-2"));
    EXPECT_EQ(MainModel::barrackData, (std::vector<UnitGroupInfo*>{Troop("Ninja-3")}));
    EXPECT_EQ(MainModel::totalGold, 4321);
    EXPECT_TRUE(log.Contains("=====NOTE FOR DEV:"));
    EXPECT_TRUE(log.Contains("Dragon-2"));
    EXPECT_TRUE(log.Contains("Wizard-1"));
}

// The grid has fifteen positions whatever the text holds, so code that indexes campData can count
// on that size. Short text is filled up with empty positions, and troops beyond the end are moved,
// not lost.
TEST_F(ProfileTest, CampTextOfTheWrongLengthStillGivesFifteenPositions) {
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, "Archer-1,Archer-2");
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::campData.size(), 15u);
    EXPECT_EQ(MainModel::campData[1], Troop("Archer-2"));

    // Pikeman-4 is the first entry past the grid, at index 15. The empty entry after it adds
    // nothing, and Gandalf-2 follows it into the barrack.
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, ",,,,,,,,,,,,,,,Pikeman-4,,Gandalf-2");
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::campData.size(), 15u);
    EXPECT_EQ(MainModel::barrackData, (std::vector<UnitGroupInfo*>{Troop("Pikeman-4"), Troop("Gandalf-2")}))
        << "troops past the grid are kept in the barrack";
}

// The same saved profile is loaded twice, first on the day of the save and then a day later. The
// first load has to keep the counters and the second has to clear them.
TEST_F(ProfileTest, DailyCountersResetOnlyOnAnotherDayOfTheMonth) {
    MainModel::checkedIn = true;
    MainModel::freeCountSpecialChest = 1;
    MainModel::freeCountShopGold = 1;
    MainModel::freeCountShopDiamond = 1;
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = 3;
    MainModel::SaveGame();

    // The step stays within the day only while the fixture's clock starts before 23:00.
    clock_.Advance(3600);  // same day
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::isFirstAccessInDay());
    EXPECT_TRUE(MainModel::checkedIn);
    EXPECT_EQ(MainModel::nTimeGetRewardWithoutWatchAdsInDay, 3);
    EXPECT_EQ(MainModel::freeCountShopGold, 1);

    clock_.Advance(86400);  // next day
    MainModel::LoadGame();
    EXPECT_TRUE(MainModel::isFirstAccessInDay());
    EXPECT_FALSE(MainModel::checkedIn);
    EXPECT_EQ(MainModel::nTimeGetRewardWithoutWatchAdsInDay, 0);
    // One sum covers the three free counts, each of which was 1 before the reset.
    EXPECT_EQ(MainModel::freeCountSpecialChest + MainModel::freeCountShopGold + MainModel::freeCountShopDiamond, 0);
}

// The daily check compares day numbers without the month. A profile saved on the 16th and loaded
// on 16 January 2027 therefore counts as opened on the same day, and checkedIn is kept.
TEST_F(ProfileTest, SameDayNumberOfALaterMonthCountsAsTheSameDay) {
    MainModel::checkedIn = true;
    MainModel::SaveGame();
    clock_.Set(DateTime::FromCivil(2027, 1, 16, 9, 0, 0));
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::isFirstAccessInDay());
    EXPECT_TRUE(MainModel::checkedIn);
}

struct WeekCase {
    // Day of the month of the last access, without month or year.
    int storedDay;
    DateTime today;
    bool newWeek;
};

// WithParamInterface adds just the parameter. ModelTest already brings in ::testing::Test, and
// TestWithParam would add a second copy of that base.
class WeekTest : public ModelTest, public ::testing::WithParamInterface<WeekCase> {};

// The stored day number is read as a day of the current month and compared with the Sunday that
// starts this week. On Wednesday 16 December that Sunday is the 13th, so 14 is the same week; on
// Sunday the 13th, a stored 12 is the week before. A stored 28 seen on 2 December is read as 28
// December, which is not before this week, so no new week is reported.
TEST_P(WeekTest, WeeksStartOnSunday) {
    const WeekCase& c = GetParam();
    clock_.Set(c.today);
    // Both day fields are set by hand, so the week rule is tested without a save and load. The
    // clock is set as well, because the day numbers do not say which month they belong to.
    MainModel::currentDay = c.today.Day();
    MainModel::lastDayAccess = c.storedDay;
    EXPECT_EQ(MainModel::isFirstAccessInWeek(), c.newWeek);
}

// 2026-12-13 is a Sunday.
INSTANTIATE_TEST_SUITE_P(Days, WeekTest,
                         ::testing::Values(WeekCase{14, DateTime::FromCivil(2026, 12, 16), false},  // Mon -> Wed
                                           WeekCase{12, DateTime::FromCivil(2026, 12, 13), true},   // Sat -> Sun
                                           WeekCase{13, DateTime::FromCivil(2026, 12, 19), false},  // Sun -> Sat
                                           WeekCase{5, DateTime::FromCivil(2026, 12, 12), true},    // 7 days later
                                           WeekCase{16, DateTime::FromCivil(2026, 12, 16), false},  // same day
                                           // Stored in an earlier month: only the day numbers count.
                                           WeekCase{28, DateTime::FromCivil(2026, 12, 2), false}));

// A stored 31 cannot be read as a day of a month with 30 days, so the time of the last save
// decides instead. The three parts cover the same week across a month's end, a save on the Sunday
// that opens the week, and a save from an earlier week.
TEST_F(ProfileTest, StoredDayMissingFromThisMonthIsDecidedByTheLastSaveTime) {
    // Saved on Tuesday 2026-03-31; that day number does not exist in April.
    clock_.Set(DateTime::FromCivil(2026, 3, 31, 20, 0, 0));
    MainModel::LoadGame();
    // Weekly progress of 3 serves as a marker: it is still there after the next load only if that
    // load did not start a new week.
    MissionManager::DoMission("play", 3);
    MainModel::SaveGame();

    // The week began on Sunday 29 March, so the save on 31 March lies inside it although the month
    // has changed.
    clock_.Set(DateTime::FromCivil(2026, 4, 2, 9, 0, 0));  // Thursday of the same week
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::isFirstAccessInWeek());
    EXPECT_EQ(*MissionManager::missionWeeklyStats.Find("play"), 3);
    MainModel::SaveGame();

    // Saved on Sunday 31 May; 31 is no day of June either.
    clock_.Set(DateTime::FromCivil(2026, 5, 31, 20, 0, 0));
    MainModel::LoadGame();
    MainModel::SaveGame();
    clock_.Set(DateTime::FromCivil(2026, 6, 3, 9, 0, 0));  // Wednesday, the week after Sunday 31 May
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::isFirstAccessInWeek()) << "31 May and 3 June share the week that starts on 31 May";

    clock_.Set(DateTime::FromCivil(2026, 6, 1, 9, 0, 0));
    MainModel::lastDayAccess = 31;
    // 1 June is a Monday in the week from 31 May, while 23 May ends the week from 17 May, so a
    // whole week lies between them. The stored day stays at 31, a number June lacks, to make this
    // save time decide.
    MainModel::lastTimeAccess = DateTime::FromCivil(2026, 5, 23, 9, 0, 0).Ticks();  // a Saturday
    MainModel::currentDay = 1;
    EXPECT_TRUE(MainModel::isFirstAccessInWeek()) << "a save two weeks back is never skipped";
}

// The timers hold seconds: 720 minutes are 43200, and ten minutes offline leave 42600. The second
// load falls on the same day, so it subtracts the absence and does not reset them.
TEST_F(ProfileTest, SaleTimersRunDownOfflineAndResetOnANewDay) {
    EXPECT_EQ(MainModel::timeRemainSaleOffGold, 720 * 60) << "first start, the 16th: a new day resets the timers";
    MainModel::SaveGame();
    clock_.Advance(600);
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::timeRemainSaleOffGold, 720 * 60 - 600);
    EXPECT_EQ(MainModel::timeRemainSaleOffDiamond, 720 * 60 - 600);
}

// With nothing stored, the last access day acts as if it were 1. A first start on the 1st
// therefore looks like a return on the same day, and the timers keep their empty value of 0.
TEST_F(ProfileTest, FirstStartOnTheFirstOfAMonthLeavesSaleTimersEmpty) {
    // A second, empty store makes this load a first start again, whatever the fixture's own start
    // did.
    auto fresh = std::make_unique<PreferenceStore>();
    PrefsExtension::Use(fresh.get());
    clock_.Set(DateTime::FromCivil(2027, 2, 1, 8, 0, 0));
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::isFirstAccessInDay());
    EXPECT_EQ(MainModel::timeRemainSaleOffGold, 0);
    EXPECT_EQ(MainModel::timeRemainSaleOffDiamond, 0);
    // Use takes a raw pointer, so the fixture's store must be back in place before fresh is
    // destroyed at the end of the test. The checks above are EXPECTs, which let a failing test
    // still reach this line.
    PrefsExtension::Use(store_.get());
}

// An absent list means nothing new to write, not an empty list, so saving it leaves the stored
// text alone. The load then decides by the day stamp whether that text still counts.
TEST_F(ProfileTest, AbsentOfferListKeepsTheStoredTextUntilItIsStale) {
    MainModel::SetLastDayOpenShopOffer();
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{{1, Troop("Archer-3")}};
    MainModel::SaveGame();
    // Clears the list in memory while its text from the first save is still in the store.
    MainModel::listItemOffer.reset();
    MainModel::SaveGame();
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_LIST_ITEM_OFFER, ""), "1-Archer-3");
    MainModel::LoadGame();
    EXPECT_TRUE(MainModel::listItemOffer.has_value()) << "same day of the year";
    clock_.Advance(86400);
    MainModel::LoadGame();
    EXPECT_FALSE(MainModel::listItemOffer.has_value()) << "made on another day";
}

TEST_F(ProfileTest, MalformedOfferEntryIsLoggedAndEmpty) {
    LogCapture log;
    // The text has a stock and a class but no level. The whole entry is refused, so the readable 2
    // is dropped as well and the stock is 0.
    ItemOfferConfig offer("2-Archer");
    EXPECT_TRUE(log.Contains("Format String Offer Config is invalid"));
    EXPECT_EQ(offer.instock, 0);
    EXPECT_EQ(offer.unitInfo, nullptr);
    EXPECT_EQ(ItemOfferConfig("3-Orc-2").unitInfo, Troop("Orc-2"));
}

// SaveGame writes inside a batch, and within an open batch it becomes part of that one. Rolling
// back the outer batch must therefore undo the whole save, so a caller can group it with other
// writes.
TEST_F(ProfileTest, SaveIsOneTransaction) {
    MainModel::totalGold = 999;
    store_->BeginBatch();
    MainModel::SaveGame();  // joins the outer batch
    store_->Rollback();
    // Absence proves the rollback because the fixture's start leaves no coin key in the store.
    EXPECT_FALSE(store_->HasKey(K::PLAYER_PREF_USER_COIN)) << "nothing of a rolled-back save stays";
}

}  // namespace
}  // namespace korvane
