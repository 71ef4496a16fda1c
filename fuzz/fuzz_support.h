#pragma once

// What the harnesses share: the input as text, a log that builds its lines and drops
// them, the shipped content, and a world wired as the game wires it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content.h"
#include "engine/preference_store.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/world.h"

namespace korvane::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines are still built, then dropped; once per process.
void QuietLog();

// The content folder of the source tree.
std::filesystem::path ShippedContentDir();
Content& ShippedContent();

// A fresh world over the shipped content as the game wires it, on a fresh in-memory
// profile, with the shipped content tables (read once per process). Every input gets its
// own, so nothing of one input leaks into the next.
class GameWorld {
public:
    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    World& Get() { return *world_; }
    // Steps the logic this many 60 Hz frames, then draws onto a null renderer.
    void Step(int frames);

private:
    PreferenceStore store_;
    std::unique_ptr<World> world_;
    NullRenderer renderer_;
    Assets assets_;
    RenderSystem render_;
};

}  // namespace korvane::fuzz
