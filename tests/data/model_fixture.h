#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/unit_rarity_data.h"
#include "engine/date_time.h"
#include "engine/preference_store.h"
#include "engine/random.h"

namespace korvane::testing {

// A model over a fresh in-memory store, a unit table of every class at levels 1..10
// (damage 10 * level, health 100 * level) and a fixed local time.
class ModelTest : public ::testing::Test {
protected:
    explicit ModelTest(DateTime now = DateTime::FromCivil(2026, 12, 16, 10, 0, 0)) : clock_(now), scoped_(clock_) {}

    void SetUp() override {
        PrefsExtension::Use(store_.get());
        for (UnitClass c : kAllUnitClasses) {
            std::vector<UnitGroupInfo> levels;
            for (int level = 1; level <= 10; ++level) levels.push_back({c, level, 10 * level, 100 * level, 1});
            MainModel::unitSystem.Define(c, levels);
        }
        MainModel::remoteConfigValue = RemoteConfigValue{};
        UnitRarityData::Init();
        Random::Shared().Seed(1234);
        MainModel::LoadGame();
    }
    void TearDown() override { PrefsExtension::Use(nullptr); }

    // Writes the profile, then reads it back as a new run on the clock's current time.
    void SaveAndReload() {
        MainModel::SaveGame();
        MainModel::LoadGame();
    }

    static UnitGroupInfo* Troop(std::string_view text) { return MainModel::unitSystem.TryFind(text); }

    std::unique_ptr<PreferenceStore> store_ = std::make_unique<PreferenceStore>();
    ManualClock clock_;
    ScopedClock scoped_;
};

}  // namespace korvane::testing
