#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/event.h"

namespace korvane {
namespace {

// One Raise reaching 200 subscribers, each with its own owner.
void BM_EventRaise200Subscribers(benchmark::State& state) {
    Event<int> event;
    std::vector<Subscriptions> owners(200);
    std::int64_t sum = 0;
    for (auto& owner : owners) event.Subscribe(owner, [&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_EventRaise200Subscribers)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
