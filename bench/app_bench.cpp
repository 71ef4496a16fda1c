#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "data/prefs_extension.h"
#include "built_content.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The game's world with its scenes, drawn off-screen at 1280x720, on an in-memory profile.
class OffscreenGame {
public:
    explicit OffscreenGame(const char* scene) {
        PrefsExtension::Use(&store_);
        world_.SetContent(&BuiltContent());
        WireScenes(world_);
        screen_ = ScreenFrontEnd::Offscreen(BuiltContent(), 1280, 720);
        world_.LoadScene(scene);
        world_.ApplyPendingChanges();
    }
    ~OffscreenGame() { PrefsExtension::Use(nullptr); }

    void Frame() {
        world_.Step(FixedStepper::kStepSeconds);
        screen_->Present(world_);
    }

private:
    PreferenceStore store_;  // declared first: the world's teardown may still read it
    World world_;
    std::unique_ptr<ScreenFrontEnd> screen_;
};

// From nothing to the first drawn frame of the start-up scene: world, scenes, atlases and
// fonts, the game data and profile, one logic step and one frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state) OffscreenGame("Loading").Frame();
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of the gallery (every widget, icons, texts, five figures) with the software
// back end.
void BM_GalleryFrameSoftware(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    {
        OffscreenGame game("Gallery");
        for (int i = 0; i < 30; ++i) game.Frame();  // texts rendered, figures moving
        for (auto _ : state) game.Frame();
    }
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_GalleryFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
