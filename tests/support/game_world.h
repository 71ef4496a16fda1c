#pragma once

// A world over the game's built content, wired as the game wires it, on a fresh
// in-memory profile with the analytics kept in memory: the base of the tests that play
// the shipped scenes and popups headless.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_wiring.h"
#include "army/main_controller.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/remote_config_value.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "screens/popup_manager.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane::testing {

class GameWorld : public ::testing::Test {
protected:
    // Every feature is announced already: nothing opens on arrival.
    static constexpr int kAllFeaturesAnnounced = 7;

    explicit GameWorld(const std::filesystem::path& contentDir) : content_(contentDir), driver_(world_) {}

    void SetUp() override {
        Log::SetMinimumLevel(LogLevel::Warning);
        PrefsExtension::Use(&store_);
        TrackingManager::Use(&analytics_, &attribution_);
        world_.SetContent(&content_);
        world_.SetPosesSkeletons(false);
        WireScenes(world_);
        // The model is static: nothing of an earlier test may leak in.
        MainModel::remoteConfigValue = RemoteConfigValue{};
        LoadStartupData(content_);
        MainController::unitUnlockQueue.clear();
        PopupManager::popupData.reset();
        Random::Shared().Seed(7);
    }
    void TearDown() override {
        MainController::unitUnlockQueue.clear();
        PopupManager::popupData.reset();
        TrackingManager::Use(nullptr, nullptr);
        PrefsExtension::Use(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    bool Active(std::string_view path) const {
        const GameObject* object = world_.Find(path);
        return object && object->ActiveInHierarchy();
    }
    bool Sent(std::string_view event) const {
        for (const auto& send : analytics_.Sends())
            if (send.event == event) return true;
        return false;
    }

    PreferenceStore store_;
    Content content_;
    World world_;
    TestDriver driver_;
    MemoryAnalyticsSink analytics_;
    MemoryAnalyticsSink attribution_;
};

}  // namespace korvane::testing
