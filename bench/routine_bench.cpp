#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/routine.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace korvane {
namespace {

constexpr int kRoutines = 1000;
constexpr float kFrame = 1.0f / 60.0f;

Routine EveryFrame(std::int64_t* ticks) {
    while (true) {
        ++*ticks;
        co_await WaitFrame{};
    }
}

// Spread over a quarter second, so about one in fifteen resumes on each step.
Routine EveryQuarterSecond(std::int64_t* ticks) {
    while (true) {
        ++*ticks;
        co_await WaitSeconds{0.25f};
    }
}

// What World::Step does for the routines.
void Step(RoutineScheduler& scheduler) {
    scheduler.BeginStep();
    scheduler.Update(kFrame, kFrame);
}

template <Routine (*Body)(std::int64_t*)>
void BM_SchedulerUpdate(benchmark::State& state) {
    RoutineScheduler scheduler;
    std::int64_t ticks = 0;
    for (int i = 0; i < kRoutines; ++i) {
        scheduler.Start(nullptr, Body(&ticks));
        // Stagger the timed waits so they do not all end on the same step.
        if (i % 15 == 14) Step(scheduler);
    }
    ticks = 0;
    for (auto _ : state) {
        Step(scheduler);
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["resumes/step"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SchedulerUpdate<EveryFrame>)
    ->Name("BM_SchedulerUpdate/1000_WaitFrame")
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SchedulerUpdate<EveryQuarterSecond>)
    ->Name("BM_SchedulerUpdate/1000_WaitSeconds")
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// A whole logic step of an otherwise empty world running the routines.
void BM_WorldStep1000Routines(benchmark::State& state) {
    World world;
    std::int64_t ticks = 0;
    for (int i = 0; i < kRoutines; ++i) world.Routines().Start(nullptr, EveryFrame(&ticks));
    ticks = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["resumes/step"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldStep1000Routines)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
