/*
 * Covers the life of missions: counting actions, claiming rewards, turning experience into pass
 * levels, and what a new day or week resets. The state is static in MissionManager and MainModel,
 * so the fixture prepares it for each test and adds short mission lists and an analytics sink held
 * in memory. Most tests count with DoMission, claim with ClaimMissionReward and read the state
 * back, some of them after a load from stored preferences. Two others feed damaged numbers in,
 * through the preferences or through the JSON readers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/game_constant.h"
#include "data/mission_config.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "model_fixture.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

using testing::ModelTest;

class MissionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The numbers after the key are the quantity needed and the experience paid: mission 3
        // needs two plays and pays 100.
        MainModel::listMissionDailyConfig.listMission = {{3, "Play", "play", 2, 100, "daily"},
                                                         {5, "Merge", "merge", 1, 50, "daily"},
                                                         {7, "Spin", "spin", 1, 50, "daily"}};
        MainModel::listMissionWeeklyConfig.listMission = {{1, "Play a lot", "play", 10, 300, "weekly"}};
        // The manager is given the address of a fixture member, so TearDown must take it away
        // before the fixture is destroyed.
        TrackingManager::Use(&analytics_, nullptr);
    }
    void TearDown() override {
        TrackingManager::Use(nullptr, nullptr);
        ModelTest::TearDown();
    }
    // The pass levels reported to analytics, in order.
    std::vector<std::string> PassEvents() const {
        // Nothing is filtered here, so a caller that wants the events of one step has to clear the
        // sink before it.
        std::vector<std::string> events;
        for (const auto& send : analytics_.Sends()) events.push_back(send.event);
        return events;
    }
    MemoryAnalyticsSink analytics_;
};

TEST_F(MissionTest, FirstStartHasEmptyLists) {
    EXPECT_EQ(MissionManager::missionLevel, 0);
    EXPECT_EQ(MissionManager::missionExp, 0);
    EXPECT_TRUE(MissionManager::missionDailyStats.Empty());
    // An empty stored list is read as one empty string, not as no entries. That is why claimed
    // lists elsewhere in these tests start with an empty entry.
    for (const auto* list : {&MissionManager::missionRewardFreeReceived, &MissionManager::missionRewardGoldenReceived,
                             &MissionManager::missionDailyClaimed, &MissionManager::missionWeeklyClaimed})
        EXPECT_EQ(*list, std::vector<std::string>{""});
    EXPECT_FALSE(MissionManager::haveMissionLevelPass());
}

TEST_F(MissionTest, CountsGoToDayAndWeek) {
    // Each count goes to both statistics, and adding 0 leaves the 250 as it was.
    MissionManager::DoMission("earn-gold", 250);
    MissionManager::DoMission("earn-gold", 0);
    EXPECT_EQ(*MissionManager::missionDailyStats.Find("earn-gold"), 250);
    EXPECT_EQ(*MissionManager::missionWeeklyStats.Find("earn-gold"), 250);
    MissionManager::DoMission("no-mission-uses-this", 1);
    EXPECT_TRUE(MissionManager::missionDailyStats.Contains("no-mission-uses-this"));

    // The sum would be 2,999,999,999, more than an int holds. The day's count goes to the largest
    // int, while the week's keeps the value it had before the call.
    MissionManager::missionDailyStats.Set("play", 1'999'999'999);
    MissionManager::missionWeeklyStats.Set("play", 1'999'999'999);
    MissionManager::DoMission("play", 1'000'000'000);
    EXPECT_EQ(*MissionManager::missionDailyStats.Find("play"), std::numeric_limits<int>::max()) << "saturates";
    EXPECT_EQ(*MissionManager::missionWeeklyStats.Find("play"), 1'999'999'999) << "the week stops at the cap";
}

TEST_F(MissionTest, ClaimedIdsComeFromTheStoredList) {
    // The leading comma gives the empty first entry, so missions 3 and 5 are the claimed ones.
    PrefsExtension::SetString("mission-daily-claimed", ",3,5");
    MainModel::lastDayAccess = MainModel::currentDay;  // not a new day: nothing is reset
    MissionManager::LoadData();
    // An open VIP mission alone makes the check true, so it is closed first to let the answer
    // depend on the daily list.
    MissionManager::isClaimVip = true;
    // Two plays, one merge and one spin complete all three missions, which leaves 7 as the only
    // one to claim.
    for (const char* key : {"play", "play", "merge", "spin"}) MissionManager::DoMission(key, 1);
    EXPECT_TRUE(MissionManager::CheckMissionDailyComplete()) << "mission 7 is complete and unclaimed";
    MissionManager::ClaimMissionReward(7, "daily", 50);
    EXPECT_FALSE(MissionManager::CheckMissionDailyComplete());
    MissionManager::isClaimVip = false;
    EXPECT_TRUE(MissionManager::CheckMissionDailyComplete()) << "the VIP mission is open";
}

TEST_F(MissionTest, ExpRaisesPassLevels) {
    // A pass level takes 1000 experience. In the first case 900 + 1200 = 2100 gives two levels and
    // leaves 100. From level 19 the same sum gives just one level, because 20 is the last, and the
    // rest is held at 1000. Each level gained sends its own event, and none is sent at the top.
    const struct {
        int level, exp, claim, newLevel, newExp;
        std::vector<std::string> events;
    } cases[] = {
        {5, 900, 1200, 7, 100, {"MISSION_PASS_LEVEL_6", "MISSION_PASS_LEVEL_7"}},
        {19, 900, 1200, 20, 1000, {"MISSION_PASS_LEVEL_20"}},
        {20, 1000, 500, 20, 1000, {}},
        {0, 0, 999, 0, 999, {}},
        {0, 0, 3000, 3, 0, {"MISSION_PASS_LEVEL_1", "MISSION_PASS_LEVEL_2", "MISSION_PASS_LEVEL_3"}},
    };
    for (const auto& c : cases) {
        // The sink keeps earlier events, so without this a case would also see those of the cases
        // before it.
        analytics_.Clear();
        MissionManager::missionLevel = c.level;
        MissionManager::missionExp = c.exp;
        MissionManager::ClaimMissionReward(1, "weekly", c.claim);
        EXPECT_EQ(MissionManager::missionLevel, c.newLevel) << c.level << "+" << c.claim;
        EXPECT_EQ(MissionManager::missionExp, c.newExp);
        EXPECT_EQ(PassEvents(), c.events);
    }
}

// A stored pass beyond what a save can hold is read as the nearest it can; the most exp a
// mission file may give then still sums inside an int.
TEST_F(MissionTest, StoredPassBeyondItsRangeIsReadAsTheNearest) {
    // Too high becomes level 20 with 1000 experience, negative becomes 0 and 0, and a pass within
    // range is read unchanged.
    const struct {
        int level, exp, readLevel, readExp;
    } cases[] = {{2147483647, 2147483647, 20, 1000}, {-5, -7, 0, 0}, {3, 400, 3, 400}};
    for (const auto& c : cases) {
        PrefsExtension::SetInt("mission-level", c.level);
        PrefsExtension::SetInt("mission-exp", c.exp);
        MissionManager::LoadData();
        EXPECT_EQ(MissionManager::missionLevel, c.readLevel) << c.level;
        EXPECT_EQ(MissionManager::missionExp, c.readExp) << c.exp;
        // The largest claim must lift even the pass read as level 0 to the last level.
        MissionManager::ClaimMissionReward(1, "weekly", MissionConfig::kMostExp);
        EXPECT_EQ(MissionManager::missionLevel, GameConstant::MAX_LEVEL_MISSION);
    }
}

// Numbers of mission and pass files beyond their ranges keep their defaults, logged with the
// file and the field: no pass reward is paid two billion times.
TEST_F(MissionTest, MissionAndPassNumbersBeyondTheirRangesAreRefused) {
    LogCapture log;
    // The reader carries the file name, which is how a log line can tell where a refused number
    // came from.
    JsonReader reader("config-mission-daily.json");
    const auto missions = ListMissionConfig::FromJson(nlohmann::json::parse(R"({"listMission": [
        {"id": 1, "quantity": -1, "exp": 50}, {"id": 2, "quantity": 3, "exp": 2000000000}]})"), reader);
    ASSERT_EQ(missions.listMission.size(), 2u);
    // A refusal touches one field: the quantity falls back to 0 while the 50 experience beside it
    // is kept.
    EXPECT_EQ(missions.listMission[0].quantity, 0);
    EXPECT_EQ(missions.listMission[0].exp, 50);
    EXPECT_EQ(missions.listMission[1].exp, 0);
    JsonReader passReader("config-reward-mission-free.json");
    const auto pass = ListRewardMissionConfig::FromJson(nlohmann::json::parse(R"({"listRewardMission": [
        {"gold": 5, "quantity": 2000000000}, {"gold": 5, "quantity": 0}, {"gold": 5, "quantity": 3}]})"), passReader);
    ASSERT_EQ(pass.listRewardMission.size(), 3u);
    // A pass quantity has 1 as its default and its smallest value, so both two billion and 0 end
    // as 1.
    EXPECT_EQ(pass.listRewardMission[0].quantity, 1);
    EXPECT_EQ(pass.listRewardMission[1].quantity, 1);
    EXPECT_EQ(pass.listRewardMission[2].quantity, 3);
    // Two numbers are refused in each file, with one line for each.
    EXPECT_EQ(log.LineCount(), 4) << log.Text();
    EXPECT_TRUE(log.Contains("config-mission-daily.json") && log.Contains("config-reward-mission-free.json")) << log.Text();
}

TEST_F(MissionTest, UnknownMissionTypeStillPaysExp) {
    LogCapture log;
    // The type decides where the claim is recorded, not whether it pays: the 40 arrives, and the
    // daily list stays untouched.
    MissionManager::ClaimMissionReward(3, "monthly", 40);
    EXPECT_TRUE(log.Contains("Mission type is invalid!!!"));
    EXPECT_EQ(MissionManager::missionExp, 40);
    EXPECT_EQ(MissionManager::missionDailyClaimed, std::vector<std::string>{""});
}

TEST_F(MissionTest, NewDayResetsDailyDataButNotTheWeekOrThePass) {
    MissionManager::DoMission("play", 4);
    // Together the two claims give 700 + 400 = 1100 experience: pass level 1 with 100 left, as
    // checked after the load.
    MissionManager::ClaimMissionReward(3, "daily", 700);
    MissionManager::ClaimMissionReward(1, "weekly", 400);
    MissionManager::ClaimFreePassReward(1);
    MissionManager::ClaimVIPReward();
    // Loading reads what was stored, so the state has to be saved before the clock moves on.
    MainModel::SaveGame();

    // The clock counts in seconds, and 86400 of them make a day.
    clock_.Advance(86400);  // Thursday, same week
    MainModel::LoadGame();
    EXPECT_TRUE(MissionManager::missionDailyStats.Empty());
    EXPECT_EQ(MissionManager::missionDailyClaimed, std::vector<std::string>{""});
    EXPECT_FALSE(MissionManager::isClaimVip);
    EXPECT_EQ(*MissionManager::missionWeeklyStats.Find("play"), 4);
    EXPECT_EQ(MissionManager::missionWeeklyClaimed, (std::vector<std::string>{"", "1"}));
    EXPECT_EQ(MissionManager::missionLevel, 1);
    EXPECT_EQ(MissionManager::missionExp, 100);
    EXPECT_EQ(MissionManager::missionRewardFreeReceived, (std::vector<std::string>{"", "1"}));
    EXPECT_TRUE(MissionManager::haveMissionLevelPass()) << "level 1's premium reward is unclaimed";
    // The free reward of level 1 was taken before the save, so this claim removes the last one
    // waiting.
    MissionManager::ClaimPremiumPassReward(1);
    EXPECT_FALSE(MissionManager::haveMissionLevelPass());
    MainModel::SaveGame();

    // Thursday plus three days is Sunday, on which the weekly counts and claims are emptied. The
    // pass level outlasts the week.
    clock_.Advance(3 * 86400);  // Sunday: a new week
    MainModel::LoadGame();
    EXPECT_TRUE(MissionManager::missionWeeklyStats.Empty());
    EXPECT_EQ(MissionManager::missionWeeklyClaimed, std::vector<std::string>{""});
    EXPECT_EQ(MissionManager::missionLevel, 1);
}

}  // namespace
}  // namespace korvane
