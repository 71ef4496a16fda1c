/*
 * Pays out rewards through MainController::HitRewardSeries and checks what the congratulation
 * popup makes of them: a tile per reward, the size of the light, the background, the effects and
 * the sounds. PopupScene supplies the world, the driver and helpers, and the fixture builds the
 * scene before each test. Tests read the popup's objects by path, close it by its button or
 * through MainController, and check that its look is reset and that queued troops are left alone.
 */
#include "screens/popup_congratulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/main_controller.h"
#include "data/reward_config.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

constexpr const char* kLayoutBg = "popup/frame";

class PopupCongratulationTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        Build();
    }

    static std::string Path(const char* part) { return std::string(kPopups) + "/Congratulation/content/" + part; }
    // The shown reward tiles (the hidden tile template stays in the grid).
    std::vector<GameObject*> Tiles() const {
        std::vector<GameObject*> tiles;
        // A destroyed tile can stay among the children until the world steps, so it is filtered
        // out along with the inactive template.
        for (const auto& child : world_.Find(Path("rewardGrid"))->Children())
            if (child->ActiveSelf() && !child->IsDestroyed()) tiles.push_back(child.get());
        return tiles;
    }
    // The part of a tile that is shown: "rewardGold", "rewardDiamond" or "rewardTroop".
    static std::string ShownPart(const GameObject& tile) {
        // Parts are joined with a plus, so a tile showing two gives "rewardGold+rewardDiamond" and
        // matches no expected name; one showing none gives an empty string.
        std::string shown;
        for (const char* part : {"rewardGold", "rewardDiamond", "rewardTroop"})
            if (tile.Find(part)->ActiveSelf()) shown += shown.empty() ? part : std::string("+") + part;
        return shown;
    }
    // One weight per rarity: {0, 0, 1, 0} leaves only the third, epic, which makes the random draw
    // predictable.
    static RewardConfig RandomTroopOf(const std::array<float, 4>& rarityOdds) {
        return RewardConfig("troop", rarityOdds, nullptr);
    }
};

TEST_F(PopupCongratulationTest, TheLightAndBackgroundFollowWhatWasPaid) {
    // A lone troop puts the card of its rarity in the background; gold, diamonds or the three
    // rewards together keep the layout's frame, even with a troop among them.
    const struct {
        const char* what;
        std::vector<RewardConfig> rewards;
        float light;
        const char* bg;
        std::vector<std::string> parts;
    } cases[] = {
        {"gold", {RewardConfig::ParseString("500-gold")}, 1.0f, kLayoutBg, {"rewardGold"}},
        {"diamonds", {RewardConfig::ParseString("20-diamond")}, 1.0f, kLayoutBg, {"rewardDiamond"}},
        {"rare troop", {RewardConfig::ParseString("Ninja-2")}, 1.0f, "icons/card-big-rare", {"rewardTroop"}},
        {"common troop", {RewardConfig::ParseString("Archer-1")}, 1.0f, "icons/card-big-common", {"rewardTroop"}},
        {"random epic troop", {RandomTroopOf({0, 0, 1, 0})}, 1.0f, "icons/card-big-epic", {"rewardTroop"}},
        {"three rewards",
         {RewardConfig::ParseString("500-gold"), RewardConfig::ParseString("20-diamond"),
          RewardConfig::ParseString("Gandalf-2")},
         2.0f,
         kLayoutBg,
         {"rewardGold", "rewardDiamond", "rewardTroop"}},
    };
    GameObject& light = *world_.Find(Path("light"));
    Image& bg = *Part<Image>(Path("bg"));
    // cases is const, so the copy gives HitRewardSeries a list that is not. The popup is reused
    // from case to case, which is why starts are compared as differences.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        const int confetti = Starts("conffetti");
        MainController::HitRewardSeries(c.rewards);
        ASSERT_TRUE(Shown(PopupType::Congratulation));
        EXPECT_FLOAT_EQ(light.transform.localScale.x, c.light);
        EXPECT_FLOAT_EQ(light.transform.localScale.y, c.light);
        EXPECT_EQ(bg.sprite, c.bg);
        std::vector<std::string> parts;
        for (const GameObject* tile : Tiles()) parts.push_back(ShownPart(*tile));
        EXPECT_EQ(parts, c.parts);
        EXPECT_TRUE(world_.Find(Path("effect1"))->ActiveSelf());
        EXPECT_TRUE(world_.Find(Path("effect2"))->ActiveSelf());
        EXPECT_EQ(Starts("conffetti"), confetti + 1);
        driver_.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(light.transform.localScale.x, c.light) << "the turning rays keep their size";
        const int clicks = Starts("click");
        ASSERT_TRUE(driver_.Tap(Path("btnContinue")).ok);
        EXPECT_FALSE(Shown(PopupType::Congratulation));
        EXPECT_EQ(Starts("click"), clicks + 1);
    }
}

TEST_F(PopupCongratulationTest, HidingRemovesTheTilesAndRestoresTheLook) {
    // A lone Ninja-2 swaps the background for the rare card, so the return to the frame checked
    // below is a real change.
    std::vector<RewardConfig> rewards = {RewardConfig::ParseString("Ninja-2")};
    MainController::HitRewardSeries(rewards);
    ASSERT_EQ(Tiles().size(), 1u);
    GameObject& resume = *world_.Find(Path("btnContinue"));
    resume.SetLocalScale({1.2f, 1.2f});  // as a pulse leaves it
    resume.GetComponent<Image>()->color = Color{255, 200, 0, 255};

    MainController::ClosePopup(PopupType::Congratulation);
    // One frame lets the destroyed tiles leave the grid. ChildCount, unlike Tiles(), includes the
    // hidden template.
    driver_.StepFrames(1);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(world_.Find(Path("rewardGrid"))->ChildCount(), 1) << "only the template is left";
    EXPECT_EQ(Part<Image>(Path("bg"))->sprite, kLayoutBg);
    EXPECT_FLOAT_EQ(resume.transform.localScale.x, 1.0f);
    EXPECT_EQ(resume.GetComponent<Image>()->color, Color::White());
}

TEST_F(PopupCongratulationTest, ClosingItLeavesQueuedTroopsWaiting) {
    MainController::unitUnlockQueue = {Troop("Orc-1")};
    std::vector<RewardConfig> rewards = {RewardConfig::ParseString("500-gold")};
    MainController::HitRewardSeries(rewards);
    ASSERT_TRUE(driver_.Tap(Path("btnContinue")).ok);
    // Half a second gives an announcement time to appear, so an empty list means that none came.
    driver_.StepSeconds(0.5);
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{});
    EXPECT_EQ(MainController::unitUnlockQueue.size(), 1u);
}

}  // namespace
}  // namespace korvane::testing
