#pragma once

// What the harnesses share: the input as text, a log that builds its lines and drops
// them, the shipped content, and a world wired as the game wires it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content.h"
#include "engine/date_time.h"
#include "engine/preference_store.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/world.h"

namespace korvane::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines are still built, then dropped (from the first call on).
void QuietLog();

// The content folder of the source tree.
std::filesystem::path ShippedContentDir();
Content& ShippedContent();

// The shipped unit table, read once per process: profiles name their troops in it.
void UseShippedUnits();

// For one input: a fresh in-memory store as the profile's, on a fixed local time, so that
// an input plays the same every time.
class ProfileScope {
public:
    ProfileScope();
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    PreferenceStore& Store() { return store_; }

private:
    ManualClock clock_;
    ScopedClock scoped_;
    PreferenceStore store_;
};

// A fresh world over the shipped content as the game wires it, on a fresh profile (a
// ProfileScope), with the shipped content tables (read once per process). Every input
// gets its own, so nothing of one input leaks into the next.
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
    ProfileScope profile_;
    std::unique_ptr<World> world_;
    NullRenderer renderer_;
    Assets assets_;
    RenderSystem render_;
};

}  // namespace korvane::fuzz
