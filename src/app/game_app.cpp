#include "app/game_app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/scene_wiring.h"
#include "data/prefs_extension.h"
#include "data/remote_config.h"
#include "data/time_manager.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/script_runner.h"
#include "engine/test_driver.h"
#include "engine/world.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested = true; }

fs::path ContentDir(const LaunchOptions& options, const fs::path& executableDir) {
    if (options.contentDir) return *options.contentDir;
    std::error_code error;
    const fs::path beside = executableDir / "content";
    if (fs::is_directory(beside, error)) return beside;
    return KORVANE_SOURCE_CONTENT_DIR;
}

std::optional<fs::path> DataDir(const LaunchOptions& options) {
    const auto dir = options.dataDir ? options.dataDir : DefaultDataDir();
    if (!dir) Log::Error("no data folder is known (neither --data-dir, XDG_DATA_HOME nor HOME)");
    return dir;
}

int RunScript(World& world, const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("script " + file.string() + " cannot be read");
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    TestDriver driver(world);
    ScriptRunner runner(driver, nullptr);
    return runner.Run(text.str(), file.string()) ? 0 : 1;
}

void RunLoop(World& world, std::optional<std::uint64_t> frames) {
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t ran = 0;
    while (!g_stopRequested && !world.QuitRequested() && (!frames || ran < *frames)) {
        world.Step(FixedStepper::kStepSeconds);
        ++ran;
    }
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    Log::Info("ran " + std::to_string(ran) + " frames (" + std::to_string(world.Time()) + " s of game time) in " +
              std::to_string(took.count()) + " ms; scene \"" + world.ActiveSceneName() + "\"");
}

}  // namespace

int RunGame(const LaunchOptions& options, const fs::path& executableDir) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    const std::uint64_t seed = options.seed.value_or(Random::EntropySeed());
    Random::Shared().Seed(seed);
    Log::Info("random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");

    const fs::path contentDir = ContentDir(options, executableDir);
    std::error_code error;
    if (!fs::is_directory(contentDir, error))
        Log::Error("content folder " + contentDir.string() + " not found; the game goes on without content");
    Content content(contentDir);
    const auto dataDir = DataDir(options);
    PreferenceStore store(dataDir ? std::optional<fs::path>(*dataDir / "profile.db") : std::nullopt);
    PrefsExtension::Use(&store);
    RemoteConfig::SetSource(options.remoteConfig ? options.remoteConfig
                            : dataDir            ? std::optional<fs::path>(*dataDir / "remote-config.json")
                                                 : std::nullopt);
    RemoteConfig::SetContent(&content);

    World world;
    world.SetContent(&content);
    world.SetStore(&store);
    WireScenes(world);
    TimeManager::Instance();
    RemoteConfig::Instance();

    if (!options.headless && !options.script)
        Log::Info("this build draws no window yet; running headless (Ctrl-C stops)");

    world.LoadScene("Loading");
    world.ApplyPendingChanges();

    int status = 0;
    if (options.script)
        status = RunScript(world, *options.script);
    else
        RunLoop(world, options.frames);
    PrefsExtension::Use(nullptr);
    return status;
}

}  // namespace korvane
