#pragma once

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "army/main_controller.h"
#include "data/enums.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/remote_config_value.h"
#include "data/reward_config.h"
#include "data/startup_data.h"
#include "economy/money_manager.h"
#include "engine/audio/null_audio.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/popup_manager.h"

namespace korvane::testing {

// The home popups and the money boxes built from the shipped content under a canvas, on a
// fresh in-memory profile. Unless a test asks for the bare home popups, each popup type
// they lack gets a stand-in: a hidden popup with an empty "content", placed before the
// blocker as a scene would place it.
class PopupScene : public ::testing::Test {
protected:
    static constexpr int kShopOpenLevel = 5;  // past the default shop unlock level
    static constexpr const char* kPopups = "Canvas/Popups";

    PopupScene() : content_(KORVANE_BUILD_CONTENT_DIR), driver_(world_) {}

    void SetUp() override {
        Log::SetMinimumLevel(LogLevel::Warning);
        PrefsExtension::Use(&store_);
        world_.SetContent(&content_);
        world_.SetPosesSkeletons(false);
        AudioManager::UseDevice(&audio_);
        WireScenes(world_);
        LoadStartupData(content_);
        MainModel::soundState = 1;
        MainModel::remoteConfigValue = RemoteConfigValue{};
        MainModel::level = kShopOpenLevel;
        MainController::unitUnlockQueue.clear();
        PopupManager::popupData.reset();
        Random::Shared().Seed(7);
    }
    void TearDown() override {
        hub_.Clear();
        MainController::unitUnlockQueue.clear();
        PopupManager::popupData.reset();
        AudioManager::UseDevice(nullptr);
        PrefsExtension::Use(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    // Builds the canvas with the popups, then the money boxes, and runs one frame so that
    // everything has started.
    void Build(bool standIns = true) {
        GameObject& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Templates& templates = world_.GetTemplates();
        std::string popups = "popups/home-popups";
        if (standIns) {
            nlohmann::json tree = *content_.ReadJson(popups);
            auto& children = tree["children"];
            const std::set<std::string> present = NamesOf(children);
            for (int i = 0; i < PopupManager::kTypeCount; ++i)
                if (!present.contains(std::string(ToString(PopupType(i)))))
                    children.insert(children.end() - 1, StandIn(PopupType(i)));
            popups = "test/popups-with-stand-ins";
            templates.Define(popups, tree, "test popups");
        }
        ASSERT_NE(templates.Instantiate(popups, &canvas), nullptr);
        ASSERT_NE(templates.Instantiate("hud/money-boxes", nullptr), nullptr);
        manager_ = world_.FindComponent<PopupManager>();
        ASSERT_NE(manager_, nullptr);
        driver_.StepFrames(1);
    }

    // Removes what Build made, so that the next Build starts afresh.
    void Unbuild() {
        for (const char* root : {"Canvas", "MoneyManager"})
            if (GameObject* object = world_.Find(root)) object->Destroy();
        world_.ApplyPendingChanges();
        manager_ = nullptr;
    }

    // The names of a template's children, those copied from other templates included.
    std::set<std::string> NamesOf(const nlohmann::json& children) const {
        std::set<std::string> names;
        for (const auto& child : children) {
            if (child.contains("name"))
                names.insert(child["name"].get<std::string>());
            else if (auto copied = content_.ReadJson(child["template"].get<std::string>()))
                names.insert((*copied)["name"].get<std::string>());
        }
        return names;
    }
    static nlohmann::json StandIn(PopupType type) {
        const nlohmann::json fill = {{"type", "RectTransform"}, {"stretch", true}};
        const nlohmann::json content = {{"name", "content"}, {"components", nlohmann::json::array({fill})}};
        return {{"name", std::string(ToString(type))},
                {"active", false},
                {"components", nlohmann::json::array({fill})},
                {"children", nlohmann::json::array({content})}};
    }

    // What each popup needs to show itself.
    static std::any DataFor(PopupType type) {
        switch (type) {
            case PopupType::Shop: return 2;
            case PopupType::UnlockUnit: return Troop("Archer-3");
            case PopupType::Congratulation: return std::vector<RewardConfig>{RewardConfig::ParseString("100-gold")};
            default: return {};
        }
    }

    static UnitGroupInfo* Troop(std::string_view text) { return MainModel::unitSystem.TryFind(text); }

    GameObject& Popup(PopupType type) const {
        GameObject* popup = manager_->PopupOf(type);
        EXPECT_NE(popup, nullptr) << ToString(type);
        return *popup;
    }
    bool Shown(PopupType type) const { return Popup(type).ActiveSelf(); }
    GameObject& ContentOf(PopupType type) const { return *Popup(type).Find("content"); }
    float ContentScale(PopupType type) const { return ContentOf(type).transform.localScale.x; }
    bool Blocking() const { return world_.Find(std::string(kPopups) + "/blockInput")->ActiveSelf(); }
    std::vector<std::string> ShownPopups() const {
        std::vector<std::string> shown;
        for (int i = 0; i < PopupManager::kTypeCount; ++i)
            if (const GameObject* popup = manager_->PopupOf(PopupType(i)); popup && popup->ActiveSelf())
                shown.emplace_back(ToString(PopupType(i)));
        return shown;
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<no label>"); }
    template <class T>
    T* Part(const std::string& path) const {
        GameObject* object = world_.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // How often a sound has started playing.
    int Starts(std::string_view sound) const {
        if (const AudioManager* audio = AudioManager::InstanceIfExists())
            for (const AudioManager::Sound& entry : audio->sounds)
                if (entry.name == sound) return audio_.StartCount(entry.source.Id());
        return 0;
    }

    // "on", "off", or "mixed" when the plus icons and the plus buttons disagree.
    std::string PlusButtons() const {
        int on = 0;
        for (const char* box : {"MoneyManager/boxGold", "MoneyManager/boxDiamond"}) {
            on += world_.Find(std::string(box) + "/iconAdd")->ActiveSelf() ? 1 : 0;
            on += world_.Find(box)->GetComponent<Button>()->Interactable() ? 1 : 0;
        }
        return on == 4 ? "on" : on == 0 ? "off" : "mixed";
    }

    // The popups every hub opening asked for, in order.
    void ListenToOpenings() {
        MainController::openPopupEvent.Subscribe(hub_, [this](PopupType type, const std::any&) {
            openings_.emplace_back(ToString(type));
        });
    }

    PreferenceStore store_;
    Content content_;
    NullAudio audio_;
    World world_;
    TestDriver driver_;
    PopupManager* manager_ = nullptr;
    Subscriptions hub_;
    std::vector<std::string> openings_;
};

}  // namespace korvane::testing
