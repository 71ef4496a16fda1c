#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "data/prefs_extension.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The cooked content beside the game in this build tree.
const Content& BuiltContent() {
    static const Content content(std::string(KORVANE_BINARY_DIR) + "/content");
    return content;
}

// From nothing to the first drawn frame of the start-up scene, off-screen: world, scenes,
// atlases and fonts, the game data and profile, one logic step and one frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state) {
        PreferenceStore store;
        PrefsExtension::Use(&store);
        {
            World world;
            world.SetContent(const_cast<Content*>(&BuiltContent()));
            WireScenes(world);
            auto screen = ScreenFrontEnd::Offscreen(BuiltContent(), 1280, 720);
            world.LoadScene("Loading");
            world.ApplyPendingChanges();
            world.Step(FixedStepper::kStepSeconds);
            screen->Present(world);
        }
        PrefsExtension::Use(nullptr);
    }
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of the gallery (every widget, icons, texts, five figures) at 1280x720 with the
// software back end.
void BM_GalleryFrameSoftware(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    PreferenceStore store;
    PrefsExtension::Use(&store);
    {
        World world;
        world.SetContent(const_cast<Content*>(&BuiltContent()));
        WireScenes(world);
        auto screen = ScreenFrontEnd::Offscreen(BuiltContent(), 1280, 720);
        world.LoadScene("Gallery");
        world.ApplyPendingChanges();
        for (int i = 0; i < 30; ++i) world.Step(FixedStepper::kStepSeconds);
        screen->Present(world);  // warm the text textures
        for (auto _ : state) {
            world.Step(FixedStepper::kStepSeconds);
            screen->Present(world);
        }
    }
    PrefsExtension::Use(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_GalleryFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
