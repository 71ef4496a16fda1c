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

// 500 owners subscribe, then leave one by one from the middle out, as soldiers and arrows
// leave a battle's events.
void BM_Event500OwnersLeaveOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        Event<int> event;
        std::vector<Subscriptions> owners(500);
        for (auto& owner : owners) event.Subscribe(owner, [](int) {});
        for (std::size_t i = 0; i < owners.size(); ++i) owners[(i * 7) % owners.size()].Clear();
        benchmark::DoNotOptimize(event.SubscriberCount());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Event500OwnersLeaveOneByOne)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
