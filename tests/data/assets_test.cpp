/*
 * Covers how pictures are chosen and shown: the path of a troop's picture, the sprite names in the
 * shipped content, and the helpers that change a button's look. The tests share no state; the
 * second reads the real content folder, and the last builds its own small world.
 */
#include <gtest/gtest.h>

#include "data/asset_manager.h"
#include "data/scene_object_extensions.h"
#include "data/sprite_sets.h"
#include "engine/content.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The level is cut to the highest picture a class has: Archer 7 gives archer-4 and Viking 9 gives
// viking-2. Orc has a single picture, so its path carries no number at any level.
TEST(AssetManager, TroopPicturePathsFollowTheTemplateCaps) {
    const struct {
        UnitClass unitClass;
        int level;
        const char* path;
    } cases[] = {
        {UnitClass::Archer, 7, "unit-groups/canvas/archer-4"},  {UnitClass::Archer, 3, "unit-groups/canvas/archer-3"},
        {UnitClass::Viking, 1, "unit-groups/canvas/viking-1"},  {UnitClass::Viking, 9, "unit-groups/canvas/viking-2"},
        {UnitClass::Shotgun, 2, "unit-groups/canvas/shotgun-2"}, {UnitClass::Boomer, 10, "unit-groups/canvas/boomer-2"},
        {UnitClass::Orc, 1, "unit-groups/canvas/orc"},           {UnitClass::Orc, 10, "unit-groups/canvas/orc"},
        {UnitClass::IronGuard, 10, "unit-groups/canvas/ironguard-4"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetManager::UnitPrefabPath(c.unitClass, c.level), c.path);
}

TEST(SpriteSets, ShippedSetsNameEverySprite) {
    const Content content(std::string(KORVANE_TEST_SOURCE_DIR) + "/content");
    const ButtonSpriteSource buttons = ButtonSpriteSource::Load(content);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with the folder. An empty or missing name fails too.
    for (const std::string* name : {&buttons.disable, &buttons.enableGreen, &buttons.enableRed, &buttons.enabledPink,
                                    &buttons.enableBlue, &buttons.missionDisable, &buttons.missionEnable})
        EXPECT_EQ(name->rfind("ui/", 0), 0u) << *name;
    const FeatureIconSource features = FeatureIconSource::Load(content);
    EXPECT_EQ(features.extraSpace, "icons/extra-space");
    const RewardIconSource rewards = RewardIconSource::Load(content);
    EXPECT_EQ(rewards.gold, "icons/coin");
}

TEST(SceneObjectExtensions, LooksSwitchWithTheButtonsResponse) {
    World world;
    GameObject& object = world.CreateObject("btnBuy");
    // The helpers are handed just the Button, so the Image they change has to sit on the same
    // object.
    Image& image = object.AddComponent<Image>("ui/button-green");
    Button& button = object.AddComponent<Button>();
    SceneObjectExtensions::DisableButton(button, "ui/button-disabled");
    EXPECT_EQ(image.sprite, "ui/button-disabled");
    EXPECT_FALSE(button.Interactable());
    SceneObjectExtensions::EnableButton(button, "ui/button-red");
    EXPECT_EQ(image.sprite, "ui/button-red");
    EXPECT_TRUE(button.Interactable());

    // Scale and colour are first moved away from their resting values; otherwise a helper that did
    // nothing would pass.
    object.SetLocalScale({1.2f, 1.2f});
    image.color = Color{255, 200, 0, 255};
    SceneObjectExtensions::EliminateAnim(object);
    EXPECT_EQ(object.transform.localScale, (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(image.color, Color::White());
}

}  // namespace
}  // namespace korvane
