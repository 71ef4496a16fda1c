/*
 * Sets up the state the harnesses run on. What is costly and the same for each input, such as the
 * content tables, loads once per process behind function statics, while the profile, the random
 * seed and the world are made anew for each GameWorld.
 */
#include "fuzz_support.h"

#include "app/scene_wiring.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/remote_config_value.h"
#include "data/startup_data.h"
#include "data/unit_rarity_data.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/random.h"

namespace korvane::fuzz {

void QuietLog() {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

std::filesystem::path ShippedContentDir() { return std::filesystem::path(KORVANE_SOURCE_DIR) / "content"; }

Content& ShippedContent() {
    static Content content(ShippedContentDir());
    return content;
}

void UseShippedUnits() {
    QuietLog();
    static const bool loaded = [] {
        MainModel::LoadUnitConfig(ShippedContent());
        return true;
    }();
    (void)loaded;
}

ProfileScope::ProfileScope() : clock_(DateTime::FromCivil(2026, 12, 16, 10, 0, 0)), scoped_(clock_) {
    QuietLog();
    PrefsExtension::Use(&store_);
}

// Detaches the store while it is still alive, since members are destroyed after this body.
ProfileScope::~ProfileScope() { PrefsExtension::Use(nullptr); }

GameWorld::GameWorld() : assets_(renderer_, ShippedContent()) {
    QuietLog();
    // The content tables once; the profile and what depends on it for every input.
    static const bool tables = [] {
        LoadStartupData(ShippedContent());
        return true;
    }();
    (void)tables;
    MainModel::remoteConfigValue = RemoteConfigValue{};
    // Reads from the fresh store that the profile_ member, built before this body, has put in use.
    MainModel::LoadGame();
    UnitRarityData::Init();
    Random::Shared().Seed(7);
    world_ = std::make_unique<World>();
    world_->SetContent(&ShippedContent());
    world_->SetPosesSkeletons(true);
    WireScenes(*world_);
}

// By member order the world would outlive the assets and the renderer, so it is dropped first.
GameWorld::~GameWorld() { world_.reset(); }

void GameWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(FixedStepper::kStepSeconds);
    render_.Draw(*world_, renderer_, assets_, Color::Black());
}

}  // namespace korvane::fuzz
