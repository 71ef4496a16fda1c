/*
 * Checks the counting animation of a money reward tile, frame by frame. A reward is parsed from
 * text and shown through MainController, and the tile's label is then sampled after each frame
 * until it reaches the amount. The money boxes must end on the same totals as MainModel.
 */
#include "economy/item_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "data/main_model.h"
#include "data/reward_config.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

class ItemRewardTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        Build();
    }
    // The count label of the first shown tile's money part.
    Text& Count(const char* part) const {
        // Inactive tiles are skipped, as the grid can hold children that are not in use.
        for (const auto& tile : world_.Find(std::string(kPopups) + "/Congratulation/content/rewardGrid")->Children())
            if (tile->ActiveSelf()) return *tile->Find(std::string(part) + "/count")->GetComponent<Text>();
        // The function returns a reference and has no empty result to give; GoogleTest reports the
        // exception as a failure of the test.
        throw std::runtime_error("no reward tile is shown");
    }
};

TEST_F(ItemRewardTest, AMoneyTileCountsFromNothingToTheAmountInAboutASecond) {
    const struct {
        const char* reward;
        const char* part;
        int amount;
        // 500 / 60 is 8.3 and is cut to 8; 20 / 60 would be cut to 0, so it is raised to 1.
        int step;  // units a step: a frame's share of the amount, at least 1
    } cases[] = {
        {"500-gold", "rewardGold", 500, 8},
        {"20-diamond", "rewardDiamond", 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        // The totals are cleared and the boxes updated first, so the boxes also start at zero for
        // each case.
        MainModel::totalGold = MainModel::totalDiamond = 0;
        MoneyManager::InstanceIfExists()->UpdateMoneyBox();
        std::vector<RewardConfig> rewards = {RewardConfig::ParseString(c.reward)};
        MainController::HitRewardSeries(rewards);
        const Text& count = Count(c.part);
        ASSERT_EQ(count.Value()[0], 'x');
        std::vector<int> counts = {std::stoi(count.Value().substr(1))};
        EXPECT_EQ(counts.back(), c.step) << "the first step from x0 is taken at once";
        // The limit of 200 samples ends the loop if the label stops moving.
        while (counts.back() < c.amount && counts.size() < 200) {
            driver_.StepFrames(1);
            counts.push_back(std::stoi(count.Value().substr(1)));
            const int advance = counts.back() - counts[counts.size() - 2];
            // A frame may pass without a step, which the slow diamond count relies on. The last
            // step is only what is left: for 500, 62 steps of 8 reach 496 and the final one adds
            // 4.
            EXPECT_TRUE(advance == 0 || advance == std::min(c.step, c.amount - counts[counts.size() - 2])) << advance;
        }
        EXPECT_EQ(counts.back(), c.amount);
        // The first sample was taken before any frame ran, hence the minus one. The tolerance
        // allows 54 to 66 frames.
        EXPECT_NEAR(static_cast<double>(counts.size() - 1) / 60.0, 1.0, 0.1);
        driver_.StepSeconds(0.5);
        EXPECT_EQ(count.Value(), "x" + std::to_string(c.amount)) << "the tile keeps its amount";
        EXPECT_EQ(MoneyManager::InstanceIfExists()->ShownGold(), MainModel::totalGold) << "the boxes followed";
        EXPECT_EQ(MoneyManager::InstanceIfExists()->ShownDiamond(), MainModel::totalDiamond);
        // Closed so that the next case finds its own tile as the first one shown.
        MainController::ClosePopup(PopupType::Congratulation);
        driver_.StepFrames(1);
    }
}

}  // namespace
}  // namespace korvane::testing
