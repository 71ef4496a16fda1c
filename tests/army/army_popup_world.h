/*
 * Puts the recruit and barrack popups into a small test world and gives the tests helpers to open,
 * tap and inspect them. Set-up defines a template with a popup manager and both popups, builds it
 * under a canvas and runs one frame. Openings go through the hub, where a subscription records
 * each type in order; tear-down drops the subscriptions before the base clears up.
 */
#pragma once

#include <gtest/gtest.h>

#include "game_world.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "army/main_controller.h"
#include "army/recruit_result.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/remote_config_value.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "screens/popup_manager.h"
#include "services/ad_network.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane::testing {

// The recruit and barrack popups of the shipped content under a popup manager on a
// canvas, wired as the game wires it, on a fresh in-memory profile (a new player's camp:
// SwordMan-1 in slots 0, 6 and 10 of the nine open slots), with the analytics kept in
// memory and the hub's popup openings recorded.
class ArmyPopupWorld : public GameWorld {
public:
    static constexpr const char* kPopups = "Canvas/Popups";

    static std::string Path(std::string_view popup, std::string_view below) {
        return std::string(kPopups) + "/" + std::string(popup) + "/" + std::string(below);
    }

protected:
    ArmyPopupWorld() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        GameWorld::SetUp();
        // Static, so it is set back here or it would carry over from the test before.
        RecruitResult::nTimeOpenPack = 0;
        MainController::openPopupEvent.Subscribe(hub_,
                                                 [this](PopupType type, const std::any&) { opened_.push_back(type); });

        const nlohmann::json stretch = {{"type", "RectTransform"}, {"stretch", true}};
        const nlohmann::json popups = {
            {"name", "Popups"},
            {"components", {stretch, {{"type", "PopupManager"}}}},
            {"children", {{{"template", "popups/recruit-camp"}}, {{"template", "popups/barrack"}}}}};
        world_.GetTemplates().Define("test/army-popups", popups, "army popups");
        GameObject& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // The template is built after the canvas exists, since the popups hang below it; a null
        // result means that nothing was built and ends the set-up.
        ASSERT_NE(world_.GetTemplates().Instantiate("test/army-popups", &canvas), nullptr);
        AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fill);
        world_.ApplyPendingChanges();
        // The frame lets the new objects run once before a test opens a popup.
        driver_.StepFrames(1);
    }
    void TearDown() override {
        // The callbacks hold this fixture, so they go before the base tears its world down.
        hub_.Clear();
        GameWorld::TearDown();
    }

    // Opens a popup through the hub and lets it pop.
    void Open(PopupType type) {
        MainController::OpenPopup(type);
        driver_.StepSeconds(0.3);
    }
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << tapped.why;
    }
    bool Shown(const std::string& path) const {
        // A missing object counts as not shown, so tests can ask for cards that were not made.
        const GameObject* object = world_.Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Shown and answering taps.
    bool Usable(const std::string& path) const {
        const GameObject* object = world_.Find(path);
        // Three things are needed: an object active with all its parents, a button on it, and that
        // button taking clicks. If one is missing, the answer is false.
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return Shown(path) && button && button->Clickable();
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
    template <class T>
    T& ComponentAt(const std::string& path) {
        GameObject* object = world_.Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) ADD_FAILURE() << "nothing of that kind at " << path;
        return *component;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& send : analytics_.Sends()) events.push_back(send.event);
        return events;
    }
    static std::vector<std::string> Texts(const std::vector<UnitGroupInfo*>& troops) {
        std::vector<std::string> texts;
        // An empty camp slot becomes an empty text and keeps its place, so index 1 of the result
        // is still slot 1.
        for (const UnitGroupInfo* troop : troops) texts.push_back(troop ? troop->ToString() : "");
        return texts;
    }
    static UnitGroupInfo* Troop(std::string_view text) { return MainModel::unitSystem.TryFind(text); }
    static int Counted(std::string_view missionKey) {
        // A mission without an entry counts as 0.
        const int* count = MissionManager::missionDailyStats.Find(missionKey);
        return count ? *count : 0;
    }

    Subscriptions hub_;
    std::vector<PopupType> opened_;
};

}  // namespace korvane::testing
