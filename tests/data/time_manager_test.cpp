/*
 * Checks that TimeManager counts whole seconds from its start and that a single instance serves
 * the whole program. Each test runs in its own World under a manual clock, so time moves only when
 * a test advances it.
 */
#include "data/time_manager.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace korvane {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    ManualClock clock{DateTime::FromCivil(2026, 12, 23, 9, 0, 0)};
    // Declared after the clock it refers to, so it is destroyed before that clock.
    ScopedClock scoped{clock};
    World world;
};

TEST_F(TimeManagerTest, ElapsedCountsWholeSecondsFromTheStart) {
    TimeManager& time = TimeManager::Instance();
    EXPECT_EQ(time.timeStartApplication, DateTime::FromCivil(2026, 12, 23, 9, 0, 0));
    EXPECT_EQ(time.timeElapsed(), 0);
    clock.Advance(1.9);
    EXPECT_EQ(time.timeElapsed(), 1) << "truncated toward zero";
    // The total is now 3601.9 seconds; the fraction is cut from the sum, not from each advance.
    clock.Advance(3600.0);
    EXPECT_EQ(time.timeElapsed(), 3601);
}

TEST_F(TimeManagerTest, OneInstanceSurvivesSceneChangesAndDuplicatesGo) {
    world.RegisterScene("A", [](World&) {});
    world.RegisterScene("B", [](World& w) { w.CreateObject("Extra").AddComponent<TimeManager>(); });
    world.LoadScene("A");
    world.ApplyPendingChanges();
    TimeManager& first = TimeManager::Instance();
    EXPECT_EQ(first.Object().Name(), "TimeManager");

    world.LoadScene("B");
    // Stepping lets the requested scene change and the removal of the duplicate take effect before
    // the checks.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(&TimeManager::Instance(), &first);
    EXPECT_EQ(world.FindActiveByName("Extra"), nullptr) << "the duplicate destroys its object";
    EXPECT_NE(world.FindActiveByName("TimeManager"), nullptr);
}

TEST_F(TimeManagerTest, FindsAnExistingComponentBeforeMakingOne) {
    GameObject& holder = world.CreateObject("Managers");
    TimeManager& placed = holder.AddComponent<TimeManager>();
    EXPECT_EQ(&TimeManager::Instance(), &placed);
}

}  // namespace
}  // namespace korvane
