#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/launch_options.h"
#include "engine/log.h"

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures (decoded atlases, textures of the software drawing) are large blocks that come
    // and go; each is mapped on its own and handed back when freed. By default glibc raises
    // this threshold after the first such block is freed, and later ones stay in the heap.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const korvane::ParsedLaunch parsed = korvane::ParseLaunchOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane: %s\n\n%s", parsed.error.c_str(), korvane::LaunchHelp().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(korvane::LaunchHelp().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("korvane %s\n", KORVANE_VERSION);
        return 0;
    }
    for (const std::string& note : parsed.notes) korvane::Log::Warning(note);
    return korvane::RunGame(parsed.options, ExecutableDir(argv[0]));
}
