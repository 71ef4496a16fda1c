// Start-up and peak memory of the game beside the minimal SDL2 program, in one run:
//   korvane-startup-bench [--runs N] [--no-memory] [--game EXECUTABLE]
// --game measures another build of the game (default: the one of this build tree). Each
// timing row runs the game and the minimal program N times in turn (after one
// warm-up run each) and prints the medians. Run it under `xvfb-run -a` for the window rows;
// without a display only the off-screen row is measured.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

struct Run {
    double seconds = 0.0;
    long maxRssKiB = 0;
    bool ok = false;
};

// Runs the program to its end with its output thrown away: wall time and peak memory.
Run RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.maxRssKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Timing {
    double game = 0.0;
    double minimal = 0.0;
};

// One warm-up run each, then runs turns; nothing when a run fails.
std::optional<Timing> TimeSideBySide(const std::vector<std::string>& game, const std::vector<std::string>& minimal,
                                     int runs) {
    if (!RunProgram(game).ok || !RunProgram(minimal).ok) return std::nullopt;
    std::vector<double> gameSeconds, minimalSeconds;
    for (int i = 0; i < runs; ++i) {
        const Run g = RunProgram(game), m = RunProgram(minimal);
        if (!g.ok || !m.ok) return std::nullopt;
        gameSeconds.push_back(g.seconds);
        minimalSeconds.push_back(m.seconds);
    }
    return Timing{Median(gameSeconds), Median(minimalSeconds)};
}

void PrintTiming(const char* figure, const std::optional<Timing>& timing, const char* goal) {
    if (!timing) {
        std::printf("%-44s  a run failed (try it by hand)\n", figure);
        return;
    }
    std::printf("%-44s  %8.3f s  %8.3f s  %6.1fx   %s\n", figure, timing->game, timing->minimal,
                timing->game / timing->minimal, goal);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    bool memory = true;
    std::string game = KORVANE_EXECUTABLE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-memory") == 0) {
            memory = false;
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--no-memory] [--game EXECUTABLE]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1) runs = 1;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const korvane::TempDir dir("startup-bench");
    const std::string minimal = MINIMAL_FRAME, data = (dir / "data").string();

    const std::string heading = "figure (median of " + std::to_string(runs) + " runs)";
    std::printf("%-44s  %10s  %10s  %7s   %s\n", heading.c_str(), "korvane", "minimal", "ratio", "goal");
    if (display)
        PrintTiming("start-up to the first frame, window",
                    TimeSideBySide({game, "--frames", "1", "--data-dir", data}, {minimal, "window"}, runs),
                    "< 0.3 s and < 2x");
    else
        std::printf("%-44s  skipped: no display (run under xvfb-run -a)\n", "start-up to the first frame, window");
    PrintTiming("start-up to the first frame, off-screen",
                TimeSideBySide({game, "--screenshot", (dir / "game.png").string(), "--after", "0", "--data-dir", data},
                               {minimal, "offscreen", (dir / "minimal.png").string()}, runs),
                "< 0.15 s");

    if (!memory) return 0;
    if (!display) {
        std::printf("%-44s  skipped: no display (run under xvfb-run -a)\n", "peak memory, windowed battle");
        return 0;
    }
    // A new player each time: the script plays the first battle, its win popup and home.
    const Run battle = RunProgram({game, "--seed", "1", "--data-dir", (dir / "battle").string(), "--script",
                                   BATTLE_SCRIPT});
    const Run window = RunProgram({minimal, "window"});
    if (!battle.ok || !window.ok) {
        std::printf("%-44s  a run failed (try it by hand)\n", "peak memory, windowed battle");
        return 1;
    }
    std::printf("%-44s  %6.1f MiB  %6.1f MiB  %6.1fx   < 150 MB\n", "peak memory, windowed battle (max RSS)",
                battle.maxRssKiB / 1024.0, window.maxRssKiB / 1024.0,
                static_cast<double>(battle.maxRssKiB) / static_cast<double>(window.maxRssKiB));
    return 0;
}
