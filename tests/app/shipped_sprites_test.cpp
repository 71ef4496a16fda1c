/*
 * Looks up in the loaded atlases the sprite names that the content data holds. The test fills
 * Assets from the built content directory through a NullRenderer, gathers names from six sources
 * into one list, and then asks Assets for each of them, so a missing picture is reported by its
 * own name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sprite_sets.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"

namespace korvane {
namespace {

// Every picture a sprite set names is in the cooked atlases.
TEST(ShippedSprites, EverySpriteSetNamesARealSprite) {
    const Content content(std::string(KORVANE_BINARY_DIR) + "/content");
    NullRenderer renderer;
    Assets assets(renderer, content);
    // A result of zero ends the test here. Otherwise the lookups below would fail one after
    // another and hide the real cause.
    ASSERT_GT(assets.LoadAtlases(), 0);

    std::vector<std::string> names;
    const ButtonSpriteSource buttons = ButtonSpriteSource::Load(content);
    names.insert(names.end(), {buttons.disable, buttons.enableGreen, buttons.enableRed, buttons.enabledPink,
                               buttons.enableBlue, buttons.missionDisable, buttons.missionEnable});
    const FeatureIconSource features = FeatureIconSource::Load(content);
    names.insert(names.end(), {features.spin, features.barrack, features.camp, features.extraSpace, features.shop,
                               features.dailyReward, features.mission});
    const RewardIconSource rewards = RewardIconSource::Load(content);
    names.insert(names.end(), {rewards.gold, rewards.diamond, rewards.commonTroop, rewards.rareTroop, rewards.epicTroop});
    const MissionBgSource missions = MissionBgSource::Load(content);
    names.insert(names.end(), {missions.inProgress, missions.completed, missions.claimed});
    const UnitLevelIconSource levels = UnitLevelIconSource::Load(content);
    // The size is checked apart from the names: a list that loads short adds fewer names to the
    // lookup, and that loop would still pass.
    EXPECT_EQ(levels.iconList.size(), 10u);
    names.insert(names.end(), levels.iconList.begin(), levels.iconList.end());
    const UnitImageData troops = UnitImageData::Load(content);
    EXPECT_EQ(troops.unitTypeIcons.size(), 5u);
    EXPECT_EQ(troops.unitBg.size(), 4u);
    EXPECT_EQ(troops.unitBigBg.size(), 4u);
    for (const auto* list : {&troops.unitTypeIcons, &troops.unitLevelIcons, &troops.unitBg, &troops.unitBigBg})
        names.insert(names.end(), list->begin(), list->end());

    LogCapture log;
    // EXPECT rather than ASSERT, so one run reports all the missing names instead of stopping at
    // the first.
    for (const std::string& name : names) EXPECT_NE(assets.FindSprite(name), nullptr) << name;
    EXPECT_EQ(troops.LevelIcon(3), "ui/level-3");
    EXPECT_EQ(troops.BigBg(Rarity::Epic), "icons/card-big-epic");
    EXPECT_EQ(troops.TypeIcon(UnitType::Null), "") << "no picture for no type";
}

}  // namespace
}  // namespace korvane
