#include <gtest/gtest.h>

#include "game_world.h"

#include <string>
#include <vector>

#include "app/scene_wiring.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {

// The merge guide at level 1 runs only while the camp can pass it: a player who merged,
// lost the level's battle and came home must not be held in the guide's view.
class HomeMergeGuideTest : public testing::GameWorld {
protected:
    HomeMergeGuideTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}
};

TEST_F(HomeMergeGuideTest, ANewPlayerAtLevelOneIsGuidedToMerge) {
    MainModel::level = 1;
    world_.LoadScene(std::string(GameConstant::SCENE_HOME));
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    EXPECT_TRUE(Tutorial::isOn);
    EXPECT_TRUE(Active("HomeScene/Canvas/blackPanel"));
    EXPECT_FALSE(Active("HomeScene/Canvas/blackPanel/btn-back"));
    EXPECT_FALSE(Active("HomeScene/Canvas/MainUI"));
}

TEST_F(HomeMergeGuideTest, ACampWithoutAPairInTheGuideSlotsIsNotHeldInTheGuide) {
    MainModel::level = 1;
    MainModel::campData.assign(15, nullptr);
    MainModel::campData[0] = MainModel::unitSystem.TryFind("SwordMan-2");
    MainModel::campData[10] = MainModel::unitSystem.TryFind("SwordMan-1");
    world_.LoadScene(std::string(GameConstant::SCENE_HOME));
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    EXPECT_FALSE(Tutorial::isOn);
    EXPECT_FALSE(Active("HomeScene/Canvas/blackPanel"));
    EXPECT_TRUE(Active("HomeScene/Canvas/MainUI/btnLevelInfo"));
}

}  // namespace
}  // namespace korvane
