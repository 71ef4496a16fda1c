/*
 * Runs the game from parsed options to an exit status. RunGame builds the content, profile store,
 * settings, event sinks and audio as locals, hands pointers to them to the global services, and
 * then makes the world in an inner scope. One of four drivers steps that world: a single picture,
 * a script, a window or a headless loop. The inner scope closes first, so the world is gone before
 * the services are detached and the locals destroyed. A signal only sets a flag, which the loops
 * and the script look at between frames.
 */
#include "app/game_app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/profile_summary.h"
#include "app/screen_front_end.h"
#include "app/scene_wiring.h"
#include "battle/simulator.h"
#include "data/prefs_extension.h"
#include "data/remote_config.h"
#include "data/time_manager.h"
#include "engine/audio/null_audio.h"
#include "engine/audio/sdl_audio.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/script_runner.h"
#include "engine/settings.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "services/analytics_file_sink.h"
#include "services/app_open_ad_launcher.h"
#include "services/attribution_file_sink.h"
#include "services/fcm_manager.h"
#include "services/notification_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// Written by the signal handler and read by the loops. Nothing sets it back, so one signal ends
// whatever runs afterwards too.
std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested = true; }

// A folder given by option wins, then one beside the executable, then the path set at build time.
// The first and last are returned unchecked; RunGame tests the result.
fs::path ContentDir(const LaunchOptions& options, const fs::path& executableDir) {
    if (options.contentDir) return *options.contentDir;
    std::error_code error;
    const fs::path beside = executableDir / "content";
    if (fs::is_directory(beside, error)) return beside;
    return KORVANE_SOURCE_CONTENT_DIR;
}

// Without a folder the game still runs: the store gets no file, the event sinks are not made, and
// settings fall back to defaults unless given by option.
std::optional<fs::path> DataDir(const LaunchOptions& options) {
    const auto dir = options.dataDir ? options.dataDir : DefaultDataDir();
    if (!dir) Log::Error("no data folder is known (neither --data-dir, XDG_DATA_HOME nor HOME)");
    return dir;
}

bool Running(const World& world) { return !g_stopRequested && !world.QuitRequested(); }

// In a window every frame a script plays is drawn there; closing the window stops the
// script as a signal does.
int RunScript(World& world, const Content& content, const fs::path& file, const std::optional<fs::path>& pictures,
              WindowSize size, FrontEnd* window) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("script " + file.string() + " cannot be read");
        // 2 means the script could not be read, 1 that it did not play through, and 0 that it did.
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::unique_ptr<ScreenFrontEnd> drawer;  // made on the first screenshot step
    TestDriver driver(world);
    const auto screenshot = [&](const std::string& shot) {
        // A failed attempt leaves the pointer null, so the next screenshot step tries again.
        if (!drawer) drawer = ScreenFrontEnd::Offscreen(content, size.width, size.height);
        if (!drawer) return DriverResult::Fail("no off-screen renderer");
        fs::path target(shot);
        // With the pictures folder "out", the shot "a/b.png" makes out/a and goes to out/a/b.png.
        // An absolute path, or any path when no folder is given, is used as it stands.
        if (pictures && target.is_relative()) {
            std::error_code error;
            fs::create_directories((*pictures / target).parent_path(), error);
            target = *pictures / target;
        }
        return drawer->Screenshot(world, target);
    };
    bool closed = false;
    const auto showFrameOrStop = [&] {
        if (window && !closed) {
            // Once the window is closed it is neither pumped nor drawn again, and each later call
            // keeps answering true.
            closed = !window->Pump(world);
            if (!closed) window->Present(world);
        }
        return closed || g_stopRequested.load();
    };
    // SIGINT or SIGTERM ends the script at its next step or frame.
    ScriptRunner runner(driver, screenshot, showFrameOrStop);
    const bool played = runner.Run(text.str(), file.string());
    Log::Info("after the script: " + ProfileSummary());
    return played ? 0 : 1;
}

int RunScreenshot(World& world, const Content& content, const fs::path& file, double after, WindowSize size) {
    auto pictures = ScreenFrontEnd::Offscreen(content, size.width, size.height);
    if (!pictures) return 1;
    TestDriver(world).StepSeconds(after);
    const DriverResult shot = pictures->Screenshot(world, file);
    if (!shot.ok) Log::Error(shot.why);
    return shot.ok ? 0 : 1;
}

void RunHeadless(World& world, std::optional<std::uint64_t> frames) {
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t ran = 0;
    // Without a frame count this runs until a signal or a quit request; a count of 0 runs no frame
    // at all.
    while (Running(world) && (!frames || ran < *frames)) {
        world.Step(FixedStepper::kStepSeconds);
        ++ran;
    }
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    Log::Info("ran " + std::to_string(ran) + " frames (" + std::to_string(world.Time()) + " s of game time) in " +
              std::to_string(took.count()) + " ms; scene \"" + world.ActiveSceneName() + "\"");
}

// Fixed 1/60 s logic steps, a few at most per drawn frame, drawn as fast as the display
// takes frames (vsync).
void RunWindow(World& world, FrontEnd& frontEnd, std::optional<std::uint64_t> frames) {
    FixedStepper stepper;
    auto last = std::chrono::steady_clock::now();
    std::uint64_t ran = 0;
    // Pump comes last so that events are taken in only when the other conditions let another frame
    // run.
    while (Running(world) && (!frames || ran < *frames) && frontEnd.Pump(world)) {
        const auto now = std::chrono::steady_clock::now();
        const int steps = stepper.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        // The limit is checked for each step as well: with 10 frames asked for, 9 run and 3 steps
        // due, only one more is run.
        for (int i = 0; i < steps && (!frames || ran < *frames); ++i, ++ran) world.Step(FixedStepper::kStepSeconds);
        frontEnd.Present(world);
        // When no step was due, the short sleep keeps the loop from spinning if Present returns at
        // once.
        if (steps == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int RunGame(const LaunchOptions& options, const fs::path& executableDir) {
    // Installed before the slow set-up, so a Ctrl-C during it is remembered and the loops stop at
    // their first check.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // The screen the layout is made for until a window or a picture says otherwise.
    Screen().width = options.size.width;
    Screen().height = options.size.height;

    // The seed is logged whether it was given or drawn, so that any run can be repeated.
    const std::uint64_t seed = options.seed.value_or(Random::EntropySeed());
    Random::Shared().Seed(seed);
    Log::Info("random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");

    const fs::path contentDir = ContentDir(options, executableDir);
    std::error_code error;
    if (!fs::is_directory(contentDir, error))
        Log::Error("content folder " + contentDir.string() + " not found; the game goes on without content");
    Content content(contentDir);
    const auto dataDir = DataDir(options);
    // The simulator looks at the player's unlock state and never writes the profile.
    const bool simulator = options.simulator || options.scene == Simulator::kSceneName;
    // Opening the simulator scene through --scene makes the store read-only too, not just
    // --simulator.
    PreferenceStore store(dataDir ? std::optional<fs::path>(*dataDir / "profile.db") : std::nullopt,
                          {.vfs = "", .readOnly = simulator});
    // From here on, services hold pointers to locals of this function. What is attached with Use
    // or UseDevice is detached at the end, and a new service of this kind needs the same.
    PrefsExtension::Use(&store);
    // A file named by option wins, then the one in the data folder; with neither there is no
    // source. The settings below follow the same order.
    RemoteConfig::SetSource(options.remoteConfig ? options.remoteConfig
                            : dataDir            ? std::optional<fs::path>(*dataDir / "remote-config.json")
                                                 : std::nullopt);
    RemoteConfig::SetContent(&content);
    const Settings settings = options.settings ? Settings::FromFile(*options.settings)
                              : dataDir        ? Settings::FromFile(*dataDir / "settings.json")
                                               : Settings();
    Settings::Use(&settings);
    // Analytics and attribution events, one file each beside the profile; the designers'
    // battles are no player's.
    std::optional<AnalyticsFileSink> analytics;
    // Declared outside the condition so that the sinks, when made, outlive the world that reports
    // to them.
    std::optional<AttributionFileSink> attribution;
    if (dataDir && !simulator) {
        analytics.emplace(*dataDir);
        attribution.emplace(*dataDir);
    }
    TrackingManager::Use(analytics ? &*analytics : nullptr, attribution ? &*attribution : nullptr);

    // Sound plays only in a window; headless runs keep the same logic without a device. The
    // sound output opens on a thread of its own while the window opens: once video is up,
    // SDL starts the two side by side.
    const bool windowed = !options.headless && !options.screenshot;
    std::future<std::unique_ptr<SdlAudio>> openingSound;
    // The future is valid only if video started, so it also tells the next statement whether to
    // try for a window.
    if (windowed && ScreenFrontEnd::StartVideo()) openingSound = std::async(std::launch::async, SdlAudio::Open);
    std::unique_ptr<ScreenFrontEnd> window =
        openingSound.valid() ? ScreenFrontEnd::OpenWindow(content, options.size) : nullptr;
    if (windowed && !window) Log::Info("no window could be opened; running headless (Ctrl-C stops)");
    if (window && dataDir) window->SetScreenshotFolder(*dataDir);
    std::unique_ptr<AudioDevice> audio;
    // This waits for the opening thread to finish. It must be collected even when the window
    // failed; the device is then dropped and the silent one takes its place.
    if (openingSound.valid()) audio = openingSound.get();
    if (!window) audio.reset();
    if (!audio) audio = std::make_unique<NullAudio>();
    AudioManager::UseDevice(audio.get());

    int status = 0;
    {
        // The scope ends the world while the store, settings, sinks and audio device are all still
        // attached, so its destruction can still use them.
        World world;
        world.SetContent(&content);
        world.SetStore(&store);
        world.SetAudio(audio.get());
        // Headless runs draw nothing, so skeletons need not pose their bones.
        world.SetPosesSkeletons(window || options.screenshot || options.script);
        WireScenes(world);
        TimeManager::Instance();
        RemoteConfig::Instance();
        NotificationManager::Instance();
        FCMManager::Instance();
        AppOpenAdLauncher::Instance();

        // Set before the scene is loaded, as the level is a static that the scene does not receive
        // any other way here.
        if (options.simulatorLevel) Simulator::level = *options.simulatorLevel;
        const std::string first = options.simulator ? Simulator::kSceneName : options.scene.value_or("Loading");
        if (!world.HasScene(first)) {
            Log::Error("there is no scene \"" + first + "\"");
            // The same status as for an unreadable script: the run was asked for something that
            // does not exist.
            status = 2;
        } else {
            world.LoadScene(first);
            world.ApplyPendingChanges();
            // The order decides between options: a screenshot wins over a script, which then is
            // not played, and a script wins over the plain loops. The loops leave the status at 0.
            if (options.screenshot)
                status = RunScreenshot(world, content, *options.screenshot, options.screenshotAfter, options.size);
            else if (options.script)
                status = RunScript(world, content, *options.script, options.picturesDir, options.size, window.get());
            else if (window)
                RunWindow(world, *window, options.frames);
            else
                RunHeadless(world, options.frames);
        }
    }
    AudioManager::UseDevice(nullptr);
    PrefsExtension::Use(nullptr);
    TrackingManager::Use(nullptr, nullptr);
    Settings::Use(nullptr);
    return status;
}

}  // namespace korvane
