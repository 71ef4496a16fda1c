#pragma once

#include <filesystem>

#include "app/launch_options.h"

namespace korvane {

// One run of the game: sets up content, profile store, random source and world, opens
// the first scene and runs the logic loop (or a test script) until asked to stop.
int RunGame(const LaunchOptions& options, const std::filesystem::path& executableDir);

}  // namespace korvane
