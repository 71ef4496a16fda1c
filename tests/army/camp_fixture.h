#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scene_wiring.h"
#include "army/camp.h"
#include "army/slot_unit.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "engine/audio/null_audio.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"
#include "model_fixture.h"
#include "screens/audio_manager.h"
#include "screens/tutorial.h"

namespace korvane::testing {

// A finger on the screen: it touches whatever the raycaster finds under it, so covers and
// tiles that take no touches count as they would for a player.
class Finger {
public:
    Finger(World& world, int id) : world_(world), id_(id) {}

    void Down(const GameObject& over) {
        at_ = CanvasCenterOf(over);
        world_.Pointer().Press(id_, Hit(), at_);
    }
    void MoveOver(const GameObject& over) { MoveTo(CanvasCenterOf(over)); }
    void MoveTo(Vec2 canvasPoint) {
        at_ = canvasPoint;
        world_.Pointer().Move(id_, Hit(), at_);
    }
    void Up() { world_.Pointer().Release(id_, Hit(), at_); }

    // Bottom-left corner of the canvas, away from the grid.
    static constexpr Vec2 kOffTheGrid{40.0f, 40.0f};

private:
    GameObject* Hit() { return UiRaycaster().Hit(world_, at_); }

    World& world_;
    int id_;
    Vec2 at_;
};

// The camp template on a canvas, over the built content and a fresh model (the unit
// table of ModelTest; a new player's camp: SwordMan-1 in slots 0, 6 and 10, the three
// right columns open).
class CampTest : public ModelTest {
protected:
    using Placed = std::vector<std::pair<int, const char*>>;

    CampTest() : content_(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        ModelTest::SetUp();
        Log::SetMinimumLevel(LogLevel::Warning);
        AudioManager::UseDevice(&audio_);
        world_ = std::make_unique<World>();
        world_->SetContent(&content_);
        world_->SetPosesSkeletons(false);
        WireScenes(*world_);
        Templates::RegisterType<Camp>("Camp");
        Templates::RegisterType<SlotUnit>("SlotUnit");
        Camp::s_nFingersOn = 0;
        Tutorial::isOn = false;
    }
    void TearDown() override {
        world_.reset();
        AudioManager::UseDevice(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
        ModelTest::TearDown();
    }

    static void PlaceOnly(const Placed& troops) {
        MainModel::campData.assign(MainModel::campData.size(), nullptr);
        for (const auto& [slot, troop] : troops) MainModel::campData[static_cast<std::size_t>(slot)] = Troop(troop);
    }

    // The grid as the home scene shows it, built from the profile as it is now.
    // beforeGrid adds what is drawn under it.
    void Open(const std::function<void(GameObject& canvas)>& beforeGrid = {}) {
        canvas_ = &world_->CreateObject("Canvas");
        canvas_->AddComponent<Canvas>();
        if (beforeGrid) beforeGrid(*canvas_);
        GameObject* grid = world_->GetTemplates().Instantiate("home/camp", canvas_);
        ASSERT_NE(grid, nullptr);
        camp_ = grid->GetComponent<Camp>();
        ASSERT_NE(camp_, nullptr);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(FixedStepper::kStepSeconds);
    }

    SlotUnit& Slot(int index) const { return *camp_->Slot(index); }
    GameObject& SlotObject(int index) const { return Slot(index).Object(); }
    GameObject* Part(int slot, std::string_view name) const { return SlotObject(slot).Find(name); }
    bool Shown(int slot, std::string_view name) const {
        const GameObject* part = Part(slot, name);
        return part && part->ActiveSelf();
    }

    // One finger from a slot over others, lifted over the last one.
    void Drag(int from, std::initializer_list<int> over) {
        Finger finger(*world_, 0);
        finger.Down(SlotObject(from));
        Step();
        for (int slot : over) {
            finger.MoveOver(SlotObject(slot));
            Step();
        }
        finger.Up();
        Step();
    }
    void Drag(int from, int to) { Drag(from, {to}); }

    static std::string TextOf(const UnitGroupInfo* troop) { return troop ? troop->ToString() : ""; }
    static std::vector<std::string> CampTexts() {
        std::vector<std::string> texts;
        for (const UnitGroupInfo* troop : MainModel::campData) texts.push_back(TextOf(troop));
        return texts;
    }
    static std::vector<std::string> TextsOf(const Placed& troops) {
        std::vector<std::string> texts(MainModel::campData.size());
        for (const auto& [slot, troop] : troops) texts[static_cast<std::size_t>(slot)] = troop;
        return texts;
    }
    static int Counted(std::string_view missionKey) {
        const int* count = MissionManager::missionDailyStats.Find(missionKey);
        return count ? *count : 0;
    }

    // Every slot shows its profile entry, with exactly one troop object standing on it.
    void ExpectGridShowsProfile() const {
        std::vector<UnitGroup*> objects;
        camp_->Object().GetComponentsInChildren(objects, true);
        int troops = 0;
        for (int i = 0; i < GameConstant::MAX_SLOT_COUNT; ++i) {
            const UnitGroupInfo* entry = MainModel::campData[static_cast<std::size_t>(i)];
            const UnitGroup* unit = Slot(i).Unit();
            troops += entry ? 1 : 0;
            if (!entry) {
                EXPECT_EQ(unit, nullptr) << "slot " << i;
                continue;
            }
            ASSERT_NE(unit, nullptr) << "slot " << i;
            EXPECT_EQ(unit->data(), entry) << "slot " << i;
            EXPECT_EQ(unit->Object().Parent(), Part(i, "unit")) << "slot " << i;
            EXPECT_EQ(unit->Object().GetComponent<RectTransform>()->anchoredPosition, Vec2{}) << "slot " << i;
        }
        EXPECT_EQ(static_cast<int>(objects.size()), troops);
    }

    NullAudio audio_;  // outlives the world, whose teardown releases the players
    Content content_;
    std::unique_ptr<World> world_;
    GameObject* canvas_ = nullptr;
    Camp* camp_ = nullptr;
};

}  // namespace korvane::testing
