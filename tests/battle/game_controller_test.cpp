/*
 * Checks the battle-wide actions of GameController and the bar of three keys. The controller tests
 * call an action directly, then compare the shared state it changes in the field or MainModel with
 * what subscribed listeners heard. The bar tests build a TripleKey from MainModel::keyCount, run a
 * step so that it starts, and read its count and its slot pictures. MainModel is static, so the
 * tests set the values they depend on or compare with those noted beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/object_key.h"
#include "battle/triple_key.h"
#include "battle_fixture.h"
#include "data/main_model.h"
#include "data/unit_rarity_data.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/camera2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace korvane::testing {
namespace {

class GameControllerTest : public BattleTest {};

TEST_F(GameControllerTest, FreezingAndThawingTellTheListenersBeforeTheFieldChanges) {
    std::vector<bool> seen;
    // Each listener records the flag as it finds it: still false when freezing is announced and
    // still true when thawing is, which proves the announcement comes before the change.
    GameController::onFreezeBattle.Subscribe(listeners, [&] { seen.push_back(field->isFreeze); });
    GameController::onUnFreezeBattle.Subscribe(listeners, [&] { seen.push_back(field->isFreeze); });
    GameController::FreezeBattle();
    EXPECT_TRUE(field->isFreeze);
    GameController::UnFreezeBattle();
    EXPECT_FALSE(field->isFreeze);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(GameControllerTest, ABonusRewardAddsGoldWithOrWithoutAListener) {
    const int gold = MainModel::totalGold;
    const int diamonds = MainModel::totalDiamond;
    // Nobody has subscribed yet, so this claim must add its gold without a listener; the next one
    // brings the total gain to 250 + 40 = 290.
    GameController::ClaimBonusReward(250);
    EXPECT_EQ(MainModel::totalGold, gold + 250);

    std::vector<int> heard;
    GameController::onClaimBonusReward.Subscribe(listeners, [&](int reward) { heard.push_back(reward); });
    GameController::ClaimBonusReward(40);
    EXPECT_EQ(MainModel::totalGold, gold + 290);
    EXPECT_EQ(MainModel::totalDiamond, diamonds);
    EXPECT_EQ(heard, std::vector<int>{40});
}

TEST_F(GameControllerTest, PickingUpAKeyCountsUpToThreeAndIsAlwaysAnnounced) {
    ObjectKey& key = world->CreateObject("key").AddComponent<ObjectKey>();
    int announced = 0;
    GameController::onPickUpKey.Subscribe(listeners, [&](ObjectKey& picked) {
        EXPECT_EQ(&picked, &key);
        ++announced;
    });
    // Pairs of the count before and after. At three the count stays put, yet the pick-up is still
    // flagged and announced.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {2, 3}, {3, 3}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        MainModel::keyCount = before;
        // Cleared for each case, so that a true value afterwards can only come from this call.
        MainModel::isPickUpKey = false;
        announced = 0;
        GameController::PickUpKey(key);
        EXPECT_EQ(MainModel::keyCount, after);
        EXPECT_TRUE(MainModel::isPickUpKey);
        EXPECT_EQ(announced, 1);
    }
}

TEST_F(GameControllerTest, TheNextLevelDrawsFromTheClassesItUnlocks) {
    // The Viking unlocks at level 5, one above the level set next, so the rarity data loaded there
    // has no epic class and the draw falls back to a rare one.
    MainModel::remoteConfigValue.ParseLevelUnlockTroops("viking-5");
    MainModel::level = 4;
    UnitRarityData::Load();
    ASSERT_EQ(UnitRarityData::GetRarityOf(UnitRarityData::GetEpicUnit(true)), Rarity::Rare) << "no epic class at level 4";
    // The test does not load the rarity data again, so NextLevel has to refresh it as well as
    // raise the level.
    GameController::NextLevel();
    EXPECT_EQ(MainModel::level, 5);
    EXPECT_EQ(UnitRarityData::GetEpicUnit(true), UnitClass::Viking) << "the Viking of level 5 is drawn at once";
}

class TripleKeyTest : public BattleTest {
protected:
    TripleKey& Bar(int keysHeld) {
        // The count is set before the bar is built, as the bar takes its starting keys from it.
        MainModel::keyCount = keysHeld;
        World::BuildScope scope(*world);
        GameObject& root = world->CreateObject("tripleKey");
        for (int i = 0; i < TripleKey::kSlots; ++i) root.CreateChild("key-" + std::to_string(i)).AddComponent<Image>("ui/key-off");
        TripleKey& bar = root.AddComponent<TripleKey>();
        JsonReader reader("fields");
        bar.ReadSceneFields({{"spriteKeyOn", "ui/key-on"}, {"spriteKeyOff", "ui/key-off"}}, reader);
        return bar;
    }
    // "on" or "off" for each slot, left to right.
    static std::string Shown(const TripleKey& bar) {
        std::string shown;
        for (int i = 0; i < TripleKey::kSlots; ++i) {
            const Image* image = bar.Object().Find("key-" + std::to_string(i))->GetComponent<Image>();
            // X stands for the lit sprite and a dot for anything else, so two keys held read as
            // "XX.".
            shown += image->sprite == "ui/key-on" ? "X" : ".";
        }
        return shown;
    }
};

TEST_F(TripleKeyTest, KeysFillFromTheLeftUpToThreeAndEmptyFromTheRight) {
    TripleKey& bar = Bar(1);
    Steps(1);
    EXPECT_EQ(bar.KeyCount(), 1);
    EXPECT_EQ(Shown(bar), "X..");
    bar.AddKey();
    EXPECT_EQ(Shown(bar), "XX.");
    // From two keys, the first call fills the bar and the second must change nothing.
    bar.AddKey();
    bar.AddKey();
    EXPECT_EQ(bar.KeyCount(), 3);
    EXPECT_EQ(Shown(bar), "XXX");
    bar.UseKey();
    EXPECT_EQ(bar.KeyCount(), 2);
    EXPECT_EQ(Shown(bar), "XX.");
    // Four uses with two keys left show that the count stops at zero.
    for (int i = 0; i < 4; ++i) bar.UseKey();
    EXPECT_EQ(bar.KeyCount(), 0);
    EXPECT_EQ(Shown(bar), "...");
    bar.Refill();
    EXPECT_EQ(bar.KeyCount(), 3);
    EXPECT_EQ(Shown(bar), "XXX");
}

TEST_F(TripleKeyTest, TheBarStartsWithTheKeysHeldAtMostThree) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "..."}, {2, "XX."}, {5, "XXX"}};
    for (const auto& [held, shown] : cases) {
        SCOPED_TRACE(held);
        TripleKey& bar = Bar(held);
        Steps(1);
        EXPECT_EQ(bar.KeyCount(), std::min(held, 3));
        EXPECT_EQ(Shown(bar), shown);
    }
}

// A key flies to the world point drawn under its slot, whatever the battle camera frames.
TEST_F(TripleKeyTest, TheNextSlotIsTheWorldPointUnderItThroughTheCamera) {
    struct Case {
        bool camera;
        Vec2 centre;
        float size;
        Vec2 expected;
    };
    // The slot sits 480 canvas units right of and 270 above the canvas centre.
    const std::vector<Case> cases = {{false, {}, 0.0f, {4.8f, 2.7f}}, {true, {1.0f, 0.5f}, 2.7f, {3.4f, 1.85f}}};
    // Without a camera, 100 canvas units make one world unit, giving {4.8, 2.7}. At size 2.7 they
    // make half a unit, so the offset is {2.4, 1.35}, and adding the centre {1, 0.5} gives {3.4,
    // 1.85}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        // With no keys held, the next slot to fill is the first, key-0, which is moved below.
        TripleKey& bar = Bar(0);
        if (c.camera) {
            World::BuildScope scope(*world);
            GameObject& eye = world->CreateObject("camera");
            eye.SetLocalPosition(c.centre);
            eye.AddComponent<Camera2D>().orthographicSize = c.size;
        }
        GameObject& slot = *bar.Object().Find("key-0");
        auto* layout = slot.GetComponent<RectTransform>();
        // The slot may already have a RectTransform, so one is added only if it is absent.
        if (!layout) layout = &slot.AddComponent<RectTransform>();
        layout->anchoredPosition = {480.0f, 270.0f};
        Steps(1);
        const Vec2 at = bar.nextSlot();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        // Bar and camera are destroyed and a step run, so that the next case's lookups by name
        // cannot meet the old objects.
        bar.Object().Destroy();
        if (GameObject* eye = world->Find("camera")) eye->Destroy();
        Steps(1);
    }
}

}  // namespace
}  // namespace korvane::testing
