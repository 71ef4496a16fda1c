/*
 * Drives MainController's static operations and checks two things: what they leave in MainModel,
 * and which events they raise in which order. The fixture subscribes to the controller's events
 * and turns them into short strings in one log, so comparing the whole log catches an extra, lost
 * or reordered event. Popups are also decoded into a second list while they open. Model, queue and
 * events are shared static state, so tests that run several cases reload the game, clear the logs
 * or measure differences between cases.
 */
#include "army/main_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/reward_config.h"
#include "model_fixture.h"

namespace korvane::testing {
namespace {

using Troops = std::vector<UnitGroupInfo*>;

// The default camp: troops in slots 0, 6 and 10; these are its empty active slots, in
// the order recruits fill them.
constexpr int kFreeActiveSlots[] = {1, 2, 5, 7, 11, 12};

class MainControllerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The queue is static and outlives a test, so it is emptied on both sides of each one;
        // leftovers would show up as announcements the next test did not cause.
        MainController::unitUnlockQueue.clear();
        Listen(MainController::onRecruitNewUnit, "recruit");
        Listen(MainController::onChangeCamp, "camp");
        Listen(MainController::onChangeBarrack, "barrack");
        Listen(MainController::onSwapUnitBetweenCampAndBarrack, "swap");
        Listen(MainController::onDoneDeployUnit, "done-deploy");
        Listen(MainController::onMergeAllBarrack, "merge-all");
        Listen(MainController::onUpMoney, "up-money");
        Listen(MainController::onUpdateMoneyInfo, "money-info");
        // Logs and decodes in the same handler. The log also holds events that are not popups, so
        // an index into one list does not fit the other.
        MainController::openPopupEvent.Subscribe(listeners, [this](PopupType type, const std::any& data) {
            heard.push_back("open " + std::string(ToString(type)));
            opened.push_back(Read(type, data));
        });
    }
    void TearDown() override {
        // The handlers capture this fixture, while the events outlive it. They must go before the
        // fixture is destroyed, or a later event would call into a dead object.
        listeners.Clear();
        MainController::unitUnlockQueue.clear();
        ModelTest::TearDown();
    }

    void Listen(Event<>& event, std::string name) {
        // The name is captured by value because the parameter is gone by the time the event fires.
        event.Subscribe(listeners, [this, name] { heard.push_back(name); });
    }
    void Listen(Event<int>& event, std::string name) {
        // The payload becomes part of the entry: a recruit placed in slot 1 is logged as "recruit
        // 1", so comparing logs checks the slot too.
        event.Subscribe(listeners, [this, name](int value) { heard.push_back(name + " " + std::to_string(value)); });
    }

    // The lists hold pointers and are compared by pointer, which relies on Troop giving the same
    // object for the same text.
    static Troops Of(std::initializer_list<const char*> texts) {
        Troops troops;
        for (const char* text : texts) troops.push_back(Troop(text));
        return troops;
    }
    static int Counted(std::string_view missionKey) {
        // A mission that was never counted has no entry and reads as 0, so a test can take a
        // before value at any time.
        const int* count = MissionManager::missionDailyStats.Find(missionKey);
        return count ? *count : 0;
    }
    static void FillFreeActiveSlots() {
        // Writes the model directly, so the camp is full without raising an event or touching the
        // barrack.
        for (int slot : kFreeActiveSlots) MainModel::campData[slot] = Troop("Pikeman-1");
    }
    // A random troop of one rarity at level 1, not rolled yet.
    static RewardConfig RandomTroopReward(const std::array<float, 4>& rarityOdds) {
        // The odds are indexed by rarity: {1, 0, 0, 0} can only roll a Common troop and {0, 1, 0,
        // 0} only a Rare one, which makes the rarity of a random roll predictable.
        return RewardConfig("troop", rarityOdds, nullptr);
    }
    // What one reward paid, copied out as plain values so that it stays readable after the popup's
    // own data is gone.
    struct Paid {
        RewardType type;
        int gold;
        int diamond;
        UnitGroupInfo* troop;
    };
    struct Popup {
        PopupType type = PopupType::Setting;
        bool hasData = false;
        UnitGroupInfo* unit = nullptr;  // UnlockUnit
        std::vector<Paid> rewards;      // Congratulation
    };
    // Read while the popup opens: a copy of a paid reward does not keep its rolled troop.
    static Popup Read(PopupType type, const std::any& data) {
        Popup popup;
        popup.type = type;
        popup.hasData = data.has_value();
        // The cast needs the payload to be exactly a UnitGroupInfo pointer; with another type it
        // throws and the test fails there.
        if (type == PopupType::UnlockUnit) popup.unit = std::any_cast<UnitGroupInfo*>(data);
        // The pointer form of any_cast reads the vector in place. Casting to a vector by value
        // would copy the rewards and lose the troops they rolled.
        if (type == PopupType::Congratulation)
            for (const RewardConfig& reward : *std::any_cast<std::vector<RewardConfig>>(&data))
                popup.rewards.push_back({reward.type(), reward.gold, reward.diamond, reward.unitInfo()});
        return popup;
    }
    // The rewards of the only congratulation popup opened.
    std::vector<Paid> Congratulated() const {
        // Counts all matching popups and keeps the rewards of the last. The check is an EXPECT
        // because a gtest ASSERT cannot be used in a function that returns a value, so the caller
        // goes on even after a failure; with no popup it gets an empty list.
        std::vector<Paid> shown;
        int count = 0;
        for (const auto& popup : opened)
            if (popup.type == PopupType::Congratulation) {
                ++count;
                shown = popup.rewards;
            }
        EXPECT_EQ(count, 1);
        return shown;
    }
    // Tests add their own handlers to this group as well, so clearing it in TearDown removes those
    // too.
    Subscriptions listeners;
    // Events in the order they fired. Tests clear it between steps so that each comparison covers
    // one operation.
    std::vector<std::string> heard;
    std::vector<Popup> opened;
};

// Six recruits fill slots 1, 2, 5, 7, 11 and 12; the seventh is the first to go to the barrack and
// unlocks it, and the eighth just joins it.
TEST_F(MainControllerTest, RecruitsFillTheFreeActiveSlotsInOrderThenTheBarrack) {
    ASSERT_FALSE(MainModel::isUnlockBarrack);
    // Read before the unlock, which overwrites the id with -1 and moves the old value to the
    // prefs.
    const int featuresAnnounced = MainModel::featureUnlockId;
    for (int slot : kFreeActiveSlots) {
        heard.clear();
        MainController::RecruitNewUnit(UnitClass::Archer, 2);
        EXPECT_EQ(MainModel::campData[slot], Troop("Archer-2"));
        EXPECT_EQ(heard, (std::vector<std::string>{"recruit " + std::to_string(slot), "camp"}));
    }

    // No active slot is free from here on. The unlock popup opens before the barrack and camp
    // events, and no "recruit" event is raised because no slot was filled.
    heard.clear();
    MainController::RecruitNewUnit(UnitClass::Orc, 1);
    EXPECT_EQ(MainModel::barrackData, Of({"Orc-1"}));
    EXPECT_TRUE(MainModel::isUnlockBarrack);
    EXPECT_EQ(MainModel::featureUnlockId, -1);
    EXPECT_EQ(PrefsExtension::GetInt(GameConstant::PLAYER_PREF_FEATURE_UNLOCK, -2), featuresAnnounced)
        << "the count announced so far is kept for after the barrack";
    EXPECT_EQ(heard, (std::vector<std::string>{"open UnlockFeature", "barrack", "camp"}));
    EXPECT_FALSE(opened.back().hasData);

    // The barrack is unlocked by now, so the same path runs without a popup.
    heard.clear();
    MainController::RecruitNewUnit(UnitClass::Ninja, 3);
    EXPECT_EQ(MainModel::barrackData, Of({"Orc-1", "Ninja-3"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"barrack", "camp"}));

    // These six, the three default troops and the six filled slots make up slots 0 to 14. A full
    // camp must not spill into the inactive ones.
    for (int inactive : {3, 4, 8, 9, 13, 14}) EXPECT_EQ(MainModel::campData[inactive], nullptr) << inactive;
}

// Level 10 is the top level, so 11 matches no troop. With room in the camp the event still names
// slot 1, so a listener can be told of a slot that is empty.
TEST_F(MainControllerTest, ARecruitAboveLevelTenStoresNothingButIsStillAnnounced) {
    const struct {
        bool campFull;
        std::vector<std::string> heard;
    } cases[] = {
        {false, {"recruit 1", "camp"}},
        {true, {"barrack", "camp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campFull);
        MainModel::LoadGame();
        // Unlocked in advance because a first troop sent to the barrack opens a popup, which the
        // expected log does not contain.
        MainModel::isUnlockBarrack = true;
        if (c.campFull) FillFreeActiveSlots();
        const Troops camp = MainModel::campData;
        heard.clear();
        MainController::RecruitNewUnit(UnitClass::Archer, 11);
        EXPECT_EQ(MainModel::campData, camp);
        EXPECT_TRUE(MainModel::barrackData.empty());
        EXPECT_EQ(heard, c.heard);
    }
}

// Equal class and level below 10 merge: two Archer-3 become Archer-4 in the camp and the barrack
// entry goes. Otherwise the two trade places, and the camp troop is appended at the end of the
// barrack, not put at the old index: SwordMan-3 against {Archer-3, Orc-1} leaves {Orc-1,
// SwordMan-3}. An empty slot just takes the troop.
TEST_F(MainControllerTest, PlacingABarrackTroopMergesSwapsOrPlaces) {
    const struct {
        const char* name;
        const char* campTroop;  // slot 1 before; null: empty
        std::vector<const char*> barrack;
        int barrackIndex;
        const char* campAfter;
        std::vector<const char*> barrackAfter;
        int merges;
        std::vector<std::string> heard;
    } cases[] = {
        {"merge into a new level", "Archer-3", {"SwordMan-1", "Archer-3"}, 1, "Archer-4", {"SwordMan-1"}, 1,
         {"open UnlockUnit", "swap 1", "done-deploy", "camp", "barrack"}},
        {"merge into a level reached before", "SwordMan-1", {"SwordMan-1"}, 0, "SwordMan-2", {}, 1,
         {"swap 1", "done-deploy", "camp", "barrack"}},
        {"swap with another class", "SwordMan-3", {"Archer-3", "Orc-1"}, 0, "Archer-3", {"Orc-1", "SwordMan-3"}, 0,
         {"swap 1", "done-deploy", "camp", "barrack"}},
        {"level 10 troops swap", "Viking-10", {"Viking-10", "Orc-1"}, 0, "Viking-10", {"Orc-1", "Viking-10"}, 0,
         {"swap 1", "done-deploy", "camp", "barrack"}},
        {"an empty slot takes the troop", nullptr, {"Archer-3"}, 0, "Archer-3", {}, 0,
         {"swap 1", "done-deploy", "camp", "barrack"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel::LoadGame();
        // SwordMan counts as reached up to level 2, so merging into SwordMan-2 opens no popup,
        // while Archer-4 is new and does.
        MainModel::unitsUnlocked.Set("SwordMan", 2);
        heard.clear();
        opened.clear();
        MainModel::campData[1] = c.campTroop ? Troop(c.campTroop) : nullptr;
        MainModel::barrackData.clear();
        for (const char* text : c.barrack) MainModel::barrackData.push_back(Troop(text));
        // Plays the troop shown on the camp slot. For an empty slot the call gets null instead.
        UnitGroup shown;
        if (c.campTroop) shown.Set(*Troop(c.campTroop));
        // Only the difference is checked, so merges counted by earlier cases do not matter.
        const int mergesBefore = Counted("merge");

        MainController::SwapUnitBetweenCampAndBarrack(1, c.campTroop ? &shown : nullptr, c.barrackIndex,
                                                      MainModel::barrackData[static_cast<std::size_t>(c.barrackIndex)]);

        EXPECT_EQ(MainModel::campData[1], Troop(c.campAfter));
        Troops barrackAfter;
        for (const char* text : c.barrackAfter) barrackAfter.push_back(Troop(text));
        EXPECT_EQ(MainModel::barrackData, barrackAfter);
        EXPECT_EQ(Counted("merge") - mergesBefore, c.merges);
        EXPECT_EQ(heard, c.heard);
        UnitGroupInfo* after = Troop(c.campAfter);
        if (c.merges > 0) {
            EXPECT_FALSE(MainModel::IsNewUnitLevel(after->unitClass, after->level)) << "the merged level is recorded";
        }
        // Runs zero times for most cases; whether a popup opened at all is settled by the log
        // comparison above.
        for (const auto& popup : opened) EXPECT_EQ(popup.unit, after);
        EXPECT_TRUE(MainController::unitUnlockQueue.empty()) << "a merge onto the camp announces at once";
    }
}

// Merging repeats until no pair is left: four Archer-1 give two Archer-2 and then one Archer-3,
// and the Archer-2 on the way is not announced. The Viking-10 pair is at the top level and stays
// as two.
TEST_F(MainControllerTest, MergeAllAnnouncesEachNewLevelOnceAndOpensTheFirst) {
    MainModel::barrackData = Of({"Archer-1", "Archer-1", "Viking-10", "Archer-1", "Viking-10", "Archer-1", "SwordMan-1"});
    MainController::MergeAllBarrack();

    EXPECT_EQ(MainModel::barrackData, Of({"Archer-3", "Viking-10", "Viking-10", "SwordMan-1"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"open UnlockUnit", "merge-all"}));
    EXPECT_EQ(opened[0].unit, Troop("Archer-3"));
    EXPECT_EQ(MainController::unitUnlockQueue, (std::deque<UnitGroupInfo*>{Troop("Viking-10")}))
        << "the second Viking-10 is not announced again; SwordMan-1 was reached before";
    EXPECT_FALSE(MainModel::IsNewUnitLevel(UnitClass::Archer, 3));

    heard.clear();
    MainModel::barrackData = Of({"SwordMan-1", "Orc-2"});
    // Orc-2 would count as new without this record.
    MainModel::unitsUnlocked.Set("Orc", 2);
    // Viking-10 still waits here from the first half; emptying the queue makes the check for no
    // popup depend on this merge alone.
    MainController::unitUnlockQueue.clear();
    MainController::MergeAllBarrack();
    EXPECT_EQ(heard, std::vector<std::string>{"merge-all"}) << "nothing new, nothing queued, no popup";
}

TEST_F(MainControllerTest, MoneyRewardsAddAndAnnounceBeforeTheCongratulation) {
    const struct {
        const char* reward;
        int gold;
        int diamond;
    } cases[] = {{"500-gold", 500, 0}, {"200-diamond", 0, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        heard.clear();
        opened.clear();
        // The second case starts from the totals the first one left, so expectations are built on
        // values read just before paying.
        const int gold = MainModel::totalGold;
        const int diamond = MainModel::totalDiamond;
        const int earned = Counted("earn-gold");
        RewardConfig reward = RewardConfig::ParseString(c.reward);
        MainController::HitReward(reward);
        EXPECT_EQ(MainModel::totalGold, gold + c.gold);
        EXPECT_EQ(MainModel::totalDiamond, diamond + c.diamond);
        // The mission counts the amount, not the number of rewards: 500 gold adds 500, and
        // diamonds add nothing.
        EXPECT_EQ(Counted("earn-gold"), earned + c.gold);
        EXPECT_EQ(heard, (std::vector<std::string>{"up-money", "open Congratulation"}));
        const auto shown = Congratulated();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].gold, c.gold);
        EXPECT_EQ(shown[0].diamond, c.diamond);
    }
}

TEST_F(MainControllerTest, ATroopRewardIsPlacedBeforeItsAnnouncementIsQueued) {
    std::vector<std::size_t> queuedWhenPlaced;
    // Notes the queue length at the moment the troop is placed. It is 0 then and 1 once the call
    // returns, which proves the announcement is queued after the placement.
    MainController::onRecruitNewUnit.Subscribe(
        listeners, [&](int) { queuedWhenPlaced.push_back(MainController::unitUnlockQueue.size()); });

    RewardConfig reward = RewardConfig::ParseString("Archer-3");
    MainController::HitReward(reward);
    EXPECT_EQ(MainModel::campData[1], Troop("Archer-3"));
    EXPECT_EQ(queuedWhenPlaced, std::vector<std::size_t>{0});
    EXPECT_EQ(MainController::unitUnlockQueue, (std::deque<UnitGroupInfo*>{Troop("Archer-3")}));
    EXPECT_EQ(heard, (std::vector<std::string>{"recruit 1", "camp", "open Congratulation"}));

    RewardConfig known = RewardConfig::ParseString("SwordMan-1");
    MainController::HitReward(known);
    EXPECT_EQ(MainModel::campData[2], Troop("SwordMan-1"));
    EXPECT_EQ(MainController::unitUnlockQueue.size(), 1u) << "a level reached before is not announced";
}

// HitReward rolls into the reward it is handed, so the caller can read the paid troop afterwards.
// A reward that already carries a troop is paid as it is.
TEST_F(MainControllerTest, ARandomTroopRewardRollsOnceAndKeepsAShownRoll) {
    RewardConfig reward = RandomTroopReward({0, 1, 0, 0});
    MainController::HitReward(reward);
    ASSERT_TRUE(reward.randomTroop->HasRolled()) << "the roll is kept in the paid reward";
    UnitGroupInfo* rolled = reward.unitInfo();
    EXPECT_EQ(rolled->rarity(), Rarity::Rare);
    EXPECT_EQ(rolled->level, 1);
    EXPECT_EQ(MainModel::campData[1], rolled);
    EXPECT_EQ(MainController::unitUnlockQueue, std::deque<UnitGroupInfo*>{rolled});
    EXPECT_EQ(Congratulated()[0].troop, rolled);

    // Congratulated accepts exactly one popup, so the first one has to be dropped.
    opened.clear();
    RewardConfig shownBefore = RandomTroopReward({1, 0, 0, 0});
    // A fresh roll from this reward gives a level 1 troop, so a Gandalf-2 in the camp can only be
    // the one set here.
    shownBefore.randomTroop->info = Troop("Gandalf-2");
    MainController::HitReward(shownBefore);
    EXPECT_EQ(MainModel::campData[2], Troop("Gandalf-2")) << "a troop rolled before paying is the one paid";
    EXPECT_EQ(Congratulated()[0].troop, Troop("Gandalf-2"));
}

// The 300 diamonds pay for all ten chests together: 500 - 300 leaves 200. The money event comes
// first in the log, ahead of the troops.
TEST_F(MainControllerTest, TenChestsRollTenTroopsAndOpenOneCongratulation) {
    MainModel::totalDiamond = 500;
    const RewardConfig chest = RandomTroopReward({1, 0, 0, 0});
    MainController::PurchaseX10SpecialChest(300, chest);

    EXPECT_EQ(MainModel::totalDiamond, 200);
    EXPECT_EQ(heard.front(), "money-info");
    EXPECT_EQ(chest.randomTroop->info, nullptr) << "the chest's own reward is never rolled";

    // Rebuilt in the order of placing, six from the camp and then four from the barrack, so that
    // entry i lines up with reward i in the popup.
    Troops placed;
    for (int slot : kFreeActiveSlots) placed.push_back(MainModel::campData[slot]);
    placed.insert(placed.end(), MainModel::barrackData.begin(), MainModel::barrackData.end());
    // Fatal, as the loop below indexes this list by the popup's entries.
    ASSERT_EQ(placed.size(), 10u);

    const auto shown = Congratulated();
    ASSERT_EQ(shown.size(), 10u);
    std::set<UnitClass> classes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(placed[i], nullptr);
        EXPECT_EQ(shown[i].type, RewardType::RandomTroop);
        EXPECT_EQ(shown[i].troop, placed[i]) << "each copy shows the troop it placed";
        EXPECT_EQ(placed[i]->rarity(), Rarity::Common);
        classes.insert(placed[i]->unitClass);
    }
    // One roll shared by all ten copies would leave a single class in the set.
    EXPECT_GT(classes.size(), 1u) << "every copy rolls its own troop";
}

// Orc-2 is new for both rewards, yet the queue takes it once. Placing and congratulating are not
// reduced: two slots are filled and the popup lists two rewards.
TEST_F(MainControllerTest, TwoIdenticalNewTroopsInOneSeriesQueueOneAnnouncement) {
    std::vector<RewardConfig> series = {RewardConfig::ParseString("Orc-2"), RewardConfig::ParseString("Orc-2")};
    MainController::HitRewardSeries(series);
    EXPECT_EQ(MainModel::campData[1], Troop("Orc-2"));
    EXPECT_EQ(MainModel::campData[2], Troop("Orc-2"));
    EXPECT_EQ(MainController::unitUnlockQueue, std::deque<UnitGroupInfo*>{Troop("Orc-2")});
    EXPECT_EQ(Congratulated().size(), 2u);
}

// With quantity 1 the entry itself is paid and keeps its roll. With quantity 3 three copies are
// paid, filling slots 1, 2 and 5, and the entry stays unrolled.
TEST_F(MainControllerTest, PassRewardsPayTheEntryOnceOrSeparateCopies) {
    const struct {
        int quantity;
        bool entryRolled;
    } cases[] = {{1, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        MainModel::LoadGame();
        opened.clear();
        RewardMissionConfig entry;
        // Assigns just the RewardConfig part of the entry; the quantity belongs to the derived
        // type and is set separately.
        static_cast<RewardConfig&>(entry) = RandomTroopReward({1, 0, 0, 0});
        entry.quantity = c.quantity;
        int claims = 0;
        MainController::onClaimPassReward.Subscribe(listeners, [&] { ++claims; });

        MainController::ClaimFreePassReward(entry, 4);
        EXPECT_TRUE(MainModel::barrackData.empty());
        EXPECT_EQ(MissionManager::missionRewardFreeReceived.back(), "4");
        EXPECT_EQ(entry.randomTroop->HasRolled(), c.entryRolled);
        const auto shown = Congratulated();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.quantity));
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].troop, MainModel::campData[static_cast<std::size_t>(kFreeActiveSlots[i])]);
        EXPECT_EQ(claims, 1);
        // The handler refers to this iteration's claims counter, so it must be removed before the
        // counter goes out of scope; TearDown would be too late.
        MainController::onClaimPassReward.Unsubscribe(listeners);
    }
}

// The price comes off the chosen currency alone: 1000 gold becomes 700 with diamonds still at 500,
// or 500 diamonds become 200 with gold untouched.
TEST_F(MainControllerTest, BuyingAPackSpendsThenAnnouncesTheMoneyBeforeThePack) {
    int standIn = 0;
    UnitPack& pack = *reinterpret_cast<UnitPack*>(&standIn);  // the hub only passes it along
    MainController::onBuyUnitPack.Subscribe(listeners, [&](UnitPack& bought) {
        // Compares addresses: the listener must get the very object the caller passed.
        EXPECT_EQ(&bought, &pack);
        heard.push_back("pack");
    });
    const struct {
        CurrencyUnit currency;
        int gold;
        int diamond;
    } cases[] = {{CurrencyUnit::Gold, 700, 500}, {CurrencyUnit::Diamond, 1000, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        MainModel::totalGold = 1000;
        MainModel::totalDiamond = 500;
        heard.clear();
        const int recruits = Counted("recruit");
        MainController::BuyUnitPack(pack, 300, c.currency);
        EXPECT_EQ(MainModel::totalGold, c.gold);
        EXPECT_EQ(MainModel::totalDiamond, c.diamond);
        EXPECT_EQ(heard, (std::vector<std::string>{"money-info", "pack"}));
        // The purchase counts as one recruit although the log holds no recruit event; placing a
        // troop is not part of this call.
        EXPECT_EQ(Counted("recruit"), recruits + 1);
    }
}

}  // namespace
}  // namespace korvane::testing
