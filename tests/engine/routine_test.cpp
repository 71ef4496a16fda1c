/*
 * Checks when routines run, wait and end under the RoutineScheduler of a World. The coroutines at
 * the top report through pointers to a test's locals: counters for their runs, flags for their
 * end, and a Journal for order. A test starts one through the scheduler or through a Probe
 * component that then owns it, advances the world in steps of kDt, and reads the reports. Starting
 * runs the body to its first wait within the call itself, and later progress comes from
 * World::Step, so expected counts depend on which side of the wait a routine counts.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"
#include "probe.h"
#include "fixed_step.h"

namespace korvane {
namespace {

using testing_support::Journal;
using testing_support::Probe;

using testing_support::kDt;

// Sets a flag when the routine's frame is destroyed.
struct Guard {
    // Not owned; the flag has to outlive the routine that holds the guard.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// Counts before it waits, so the run inside Start already makes 1 and n further steps make n + 1.
// It has no end of its own and goes on until it is stopped or its world goes away.
Routine CountFrames(int* count) {
    while (true) {
        ++*count;
        co_await WaitFrame{};
    }
}

Routine AfterSeconds(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

Routine AfterRealSeconds(float seconds, bool* done) {
    co_await WaitRealSeconds{seconds};
    *done = true;
}

// Counts after the wait, unlike CountFrames, so the run inside Start leaves resumes at 0. The
// guard sits in the routine's frame, which lets a test see the moment a stop destroys it.
Routine Guarded(bool* destroyed, int* resumes) {
    Guard guard{destroyed};
    while (true) {
        co_await WaitFrame{};
        ++*resumes;
    }
}

Routine Inner(Journal* journal, bool* destroyed) {
    Guard guard{destroyed};
    journal->push_back("inner begin");
    co_await WaitFrame{};
    journal->push_back("inner end");
}

// Awaiting Inner makes the two one chain: while Inner is suspended, so is this routine, and both
// guards are alive.
Routine Outer(Journal* journal, bool* innerDestroyed, bool* outerDestroyed) {
    Guard guard{outerDestroyed};
    journal->push_back("outer begin");
    co_await Inner(journal, innerDestroyed);
    journal->push_back("outer after inner");
    co_await WaitFrame{};
    journal->push_back("outer end");
}

class RoutineTest : public ::testing::Test {
protected:
    // Steps until the flag is set; returns the number of steps taken, or -1.
    int StepsUntil(const bool& flag, int limit = 1000) {
        // The flag is taken by reference and read after each step because the routine sets it
        // during Step. The limit keeps a routine that never finishes from hanging the test.
        for (int steps = 1; steps <= limit; ++steps) {
            world.Step(kDt);
            if (flag) return steps;
        }
        return -1;
    }

    RoutineScheduler& Routines() { return world.Routines(); }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
};

// One run on starting and one for each of three steps makes 4.
TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerStep) {
    int count = 0;
    const RoutineHandle handle = Routines().Start(nullptr, CountFrames(&count));
    EXPECT_TRUE(handle);
    EXPECT_EQ(count, 1);
    world.Step(kDt);
    EXPECT_EQ(count, 2);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, ZeroSecondWaitStillSuspendsUntilTheNextStep) {
    bool done = false;
    const RoutineHandle handle = Routines().Start(nullptr, AfterSeconds(0.0f, &done));
    EXPECT_FALSE(done) << "even a zero wait suspends";
    EXPECT_EQ(StepsUntil(done), 1);
    // A routine that has run to its end is dropped by the scheduler, so its old handle reads as
    // not running.
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_EQ(Routines().Count(), 0);
}

TEST_F(RoutineTest, WaitFrameStartedInAComponentResumesOnTheNextStep) {
    int count = 0;
    Probe& probe = world.CreateObject("A").AddComponent<Probe>(&journal, "p");
    // The hook runs during the first step, so the routine is born in the middle of a step. The
    // scheduler must not resume it in that same step, or the count would already be 2.
    probe.onStart = [&count](Probe& self) { self.StartRoutine(CountFrames(&count)); };
    world.Step(kDt);
    EXPECT_EQ(count, 1) << "not resumed again in the step that started it";
    world.Step(kDt);
    EXPECT_EQ(count, 2);
}

// Steps counted after the one the routine started in; where it started must not matter.
TEST_F(RoutineTest, WaitSecondsLastsExactlyItsStepsWhereverItStarted) {
    struct Case {
        const char* where;
        float seconds;
        float timeScale;
        int steps;
    };
    // With 60 steps to a second, the expected number is seconds * 60 / timeScale: 1 s at half
    // speed takes 120 steps and at double speed 30. The zero wait is the exception, as it still
    // costs one step.
    const Case cases[] = {
        {"Start", 1.0f, 1.0f, 60}, {"Awake", 1.0f, 1.0f, 60}, {"between steps", 1.0f, 1.0f, 60},
        {"Start", 0.5f, 1.0f, 30}, {"between steps", 0.25f, 1.0f, 15}, {"Start", 1.0f, 0.5f, 120},
        {"between steps", 1.0f, 2.0f, 30}, {"Start", 3.0f, 1.0f, 180}, {"Awake", 0.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        Journal unused;
        World local;
        local.SetTimeScale(c.timeScale);
        bool done = false;
        const std::string where = c.where;
        if (where == "between steps") {
            local.Routines().Start(nullptr, AfterSeconds(c.seconds, &done));
        } else {
            // The hook is set before the probe joins an object, because Awake runs as soon as it
            // is added and would miss a hook set later.
            auto probe = std::make_unique<Probe>(&unused, "p");
            auto start = [&](Probe& self) { self.StartRoutine(AfterSeconds(c.seconds, &done)); };
            (where == "Awake" ? probe->onAwake : probe->onStart) = start;
            local.CreateObject("A").AddComponent(std::move(probe));
            // Start runs within a step, so one is spent here and left out of the count. The Awake
            // and between-steps cases are already waiting by now.
            if (where == "Start") local.Step(kDt);
        }
        int steps = -1;
        // If the wait were already over before the first counted step, the loop would not run and
        // steps would stay -1, which fails the comparison instead of passing for a short wait.
        for (int i = 1; i <= 1000 && steps < 0 && !done; ++i) {
            local.Step(kDt);
            if (done) steps = i;
        }
        EXPECT_EQ(steps, c.steps) << c.seconds << " s started in " << where << " at time scale " << c.timeScale;
    }
}

// Both waits are half a second, so the clock they follow is the one difference: the real one ends
// after 0.5 * 60 = 30 steps, the scaled one not even after 100 more.
TEST_F(RoutineTest, WaitRealSecondsIgnoresTimeScale) {
    world.SetTimeScale(0.0f);
    bool real = false, scaled = false;
    Routines().Start(nullptr, AfterRealSeconds(0.5f, &real));
    Routines().Start(nullptr, AfterSeconds(0.5f, &scaled));
    EXPECT_EQ(StepsUntil(real), 30);
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_FALSE(scaled) << "game time stands still at time scale 0";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    bool innerGone = false, outerGone = false;
    Routines().Start(nullptr, Outer(&journal, &innerGone, &outerGone));
    EXPECT_EQ(journal, (Journal{"outer begin", "inner begin"}));
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"outer begin", "inner begin", "inner end", "outer after inner"}))
        << "the outer goes on in the step the inner ends";
    // Inner's locals go when its body ends, while Outer is by then suspended at its own wait.
    EXPECT_TRUE(innerGone);
    EXPECT_FALSE(outerGone);
    world.Step(kDt);
    EXPECT_EQ(journal.back(), "outer end");
    EXPECT_TRUE(outerGone);
    EXPECT_EQ(Routines().Count(), 0);
}

// The handle names the outer routine, yet the one suspended at that moment is the inner. Both
// guards must fire within Stop, before another step.
TEST_F(RoutineTest, StopByHandleDestroysTheWholeChain) {
    bool innerGone = false, outerGone = false;
    const RoutineHandle handle = Routines().Start(nullptr, Outer(&journal, &innerGone, &outerGone));
    ASSERT_TRUE(Routines().IsRunning(handle));
    Routines().Stop(handle);
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
    world.Step(kDt);
    EXPECT_EQ(journal, (Journal{"outer begin", "inner begin"}));
    // Stopping a routine that is already gone, or a handle that never named one, has no effect.
    Routines().Stop(handle);
    Routines().Stop(RoutineHandle{});
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    Probe& a = world.CreateObject("A").AddComponent<Probe>(&journal, "a");
    Probe& b = world.CreateObject("B").AddComponent<Probe>(&journal, "b");
    int a2 = 0, b1 = 0;
    bool a1Gone = false;
    int a1Resumes = 0;
    a.StartRoutine(Guarded(&a1Gone, &a1Resumes));
    a.StartRoutine(CountFrames(&a2));
    b.StartRoutine(CountFrames(&b1));
    a.StopAllRoutines();
    EXPECT_TRUE(a1Gone);
    world.Step(kDt);
    // Guarded had got as far as its first wait and no further, so its count is still 0.
    EXPECT_EQ(a1Resumes, 0);
    EXPECT_EQ(a2, 1) << "stopped after its first run";
    EXPECT_EQ(b1, 2);
    EXPECT_EQ(Routines().Count(), 1);
}

// The handle comes by pointer because it does not exist yet when the routine is created. Reading
// it is put off until the second resume, long after Start has returned and filled it in.
Routine StopsItself(RoutineScheduler* scheduler, const RoutineHandle* self, int* resumes, bool* destroyed) {
    Guard guard{destroyed};
    while (true) {
        co_await WaitFrame{};
        // Stop is called here from inside the routine it stops, whose frame is still running.
        if (++*resumes == 2) scheduler->Stop(*self);
    }
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    RoutineHandle handle;
    int resumes = 0;
    bool destroyed = false;
    handle = Routines().Start(nullptr, StopsItself(&Routines(), &handle, &resumes, &destroyed));
    int other = 0;
    Routines().Start(nullptr, CountFrames(&other));
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Routines().IsRunning(handle));
    // One run on starting and one in each of the five steps.
    EXPECT_EQ(other, 6) << "the others go on";
}

TEST_F(RoutineTest, DestroyingTheOwnerObjectStopsItsRoutines) {
    GameObject& object = world.CreateObject("A");
    Probe& probe = object.AddComponent<Probe>(&journal, "p");
    bool destroyed = false;
    int resumes = 0;
    probe.StartRoutine(Guarded(&destroyed, &resumes));
    world.Step(kDt);
    object.Destroy();
    world.Step(kDt);
    EXPECT_TRUE(destroyed) << "the routine's locals are destroyed with it";
    // Read after the step that carries out the destruction, so the test leaves open whether that
    // step still resumes the routine once. What counts is that no later step does.
    const int atDestroy = resumes;
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(resumes, atDestroy);
    EXPECT_EQ(Routines().Count(), 0);
}

// The rule of docs/routines.md: a routine lives as long as its component's active stay.
TEST_F(RoutineTest, HidingOrDisablingTheOwnerStopsItsRoutinesAndShowingItAgainDoesNotResumeThem) {
    const struct {
        const char* name;
        bool byObject;  // hide the object (else disable the component)
    } cases[] = {{"object hidden", true}, {"component disabled", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = world.CreateObject("A");
        Probe& probe = object.AddComponent<Probe>(&journal, "p");
        bool destroyed = false;
        int resumes = 0;
        probe.StartRoutine(Guarded(&destroyed, &resumes));
        world.Step(kDt);
        // Proves that the routine was alive and being resumed before its owner is switched off.
        ASSERT_EQ(resumes, 1);
        if (c.byObject) object.SetActive(false); else probe.SetEnabled(false);
        // No step lies between switching off and this check, so the stop has to happen inside
        // SetActive or SetEnabled.
        EXPECT_TRUE(destroyed) << "stopped at once";
        if (c.byObject) object.SetActive(true); else probe.SetEnabled(true);
        world.Step(kDt);
        world.Step(kDt);
        EXPECT_EQ(resumes, 1);
        EXPECT_EQ(Routines().Count(), 0);
        // Each case starts with a fresh owner; the step lets the destruction finish first.
        object.Destroy();
        world.Step(kDt);
    }
}

TEST_F(RoutineTest, ARoutineAskedOfAHiddenComponentDoesNotStart) {
    GameObject& object = world.CreateObject("A");
    Probe& probe = object.AddComponent<Probe>(&journal, "p");
    object.SetActive(false);
    int count = 0;
    LogCapture log;
    // The coroutine object is created before StartRoutine can refuse it. That the count stays 0
    // shows that creating a routine runs none of its body.
    EXPECT_FALSE(probe.StartRoutine(CountFrames(&count)));
    EXPECT_EQ(count, 0) << "not even run to its first wait";
    EXPECT_TRUE(log.Contains("not active"));
    EXPECT_EQ(Routines().Count(), 0);
}

// A popup that starts work for its children when shown finds them active.
TEST_F(RoutineTest, AChildRoutineStartedFromItsParentsOnEnableRuns) {
    GameObject& parent = world.CreateObject("Popup");
    GameObject& child = parent.CreateChild("Tile");
    Probe& tile = child.AddComponent<Probe>(&journal, "tile");
    // Hidden before the popup component is added, so that its onEnable first fires at
    // SetActive(true) below, when the hook is in place.
    parent.SetActive(false);
    int count = 0;
    Probe& popup = parent.AddComponent<Probe>(&journal, "popup");
    // This runs while the parent is still being shown. If the tile did not count as active yet,
    // StartRoutine would refuse it and the count would stay 0.
    popup.onEnable = [&](Probe&) { tile.StartRoutine(CountFrames(&count)); };
    parent.SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(count, 2) << "ran to its first wait when started, then once in the step";
}

Routine StartsAnother(RoutineScheduler* scheduler, int* count) {
    co_await WaitFrame{};
    // Adds a routine while the scheduler is in the middle of resuming this one.
    scheduler->Start(nullptr, CountFrames(count));
    co_await WaitFrame{};
}

TEST_F(RoutineTest, RoutineStartedByARoutineResumesOnTheNextStep) {
    int count = 0;
    Routines().Start(nullptr, StartsAnother(&Routines(), &count));
    EXPECT_EQ(count, 0);
    world.Step(kDt);
    EXPECT_EQ(count, 1) << "started, run to its first wait, and not resumed again this step";
    world.Step(kDt);
    EXPECT_EQ(count, 2);
    world.Step(kDt);
    EXPECT_EQ(count, 3);
    // The starter ended in the second step, so the counting routine is the one left.
    EXPECT_EQ(Routines().Count(), 1);
}

// Calls StopAllRoutines during its first run, when StartRoutine has not returned yet. It therefore
// stops itself as well as the routine that started it, and both are still on the call stack.
Routine StopsAllOfItsOwner(Probe* owner, bool* destroyed) {
    Guard guard{destroyed};
    owner->StopAllRoutines();
    co_await WaitFrame{};
}

Routine StartsOneThatStopsAll(Probe* owner, bool* outerDestroyed, bool* innerDestroyed, int* afterStart) {
    Guard guard{outerDestroyed};
    co_await WaitFrame{};
    owner->StartRoutine(StopsAllOfItsOwner(owner, innerDestroyed));
    ++*afterStart;
    co_await WaitFrame{};
    // Not reached in the test: the routine has been stopped by the time it gets to the wait above,
    // and is destroyed there.
    ++*afterStart;
}

TEST_F(RoutineTest, RoutineStartedByARoutineMayStopItsStarter) {
    Probe& probe = world.CreateObject("A").AddComponent<Probe>(&journal, "p");
    bool outerGone = false, innerGone = false;
    int afterStart = 0;
    probe.StartRoutine(StartsOneThatStopsAll(&probe, &outerGone, &innerGone, &afterStart));
    // Within this one step the starter resumes, starts the second routine, is stopped by it,
    // counts once and ends.
    world.Step(kDt);
    EXPECT_TRUE(outerGone);
    EXPECT_TRUE(innerGone);
    EXPECT_EQ(afterStart, 1) << "the starter runs on to its next wait, then ends";
    world.Step(kDt);
    EXPECT_EQ(afterStart, 1);
    EXPECT_EQ(Routines().Count(), 0);
}

}  // namespace
}  // namespace korvane
