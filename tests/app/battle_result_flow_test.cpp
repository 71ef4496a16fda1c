/*
 * Plays battles through to their win or lose popup and checks what the player is paid, which
 * buttons are offered and where each one leads. DefineLevel registers an enemy army with its
 * reward, PlayToTheEnd fights it, and the tests then tap through the popup while they compare
 * MainModel::totalGold with the labels on screen. Bonus claims go on through the ad video, which
 * can be watched, closed early, unavailable or outlive its scene. Further tests cover pausing, the
 * controls over the start panel and saving the profile. Time moves when driver_ steps, so each
 * wait in a test has to be long enough for the animation or scene change before it.
 */
#include <gtest/gtest.h>

#include "game_world.h"
#include "screen_controls.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "army_template.h"
#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/game_play_scene.h"
#include "battle/popup_lose.h"
#include "battle/popup_win.h"
#include "battle/unit.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"
#include "screens/message_manager.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// Paths into the scene's object tree, used to tap, read and look up objects. They have to follow a
// renamed or moved node.
constexpr const char* kWin = "IngameScene/Canvas/Popups/Win";
constexpr const char* kClaim = "IngameScene/Canvas/Popups/Win/content/uiBottom/btnClaim";
constexpr const char* kWinGold = "IngameScene/Canvas/Popups/Win/content/rowGold/textGold";
// The video is a root of its own, not a child of the battle scene, so it can still be tapped after
// that scene has been replaced.
constexpr const char* kVideoClose = "AdVideo/btnClose";

// Battles of the shipped battle scene played to their popup, headless, on a fresh
// in-memory profile, with the analytics kept in memory.
class BattleResultFlowTest : public testing::GameWorld {
protected:
    BattleResultFlowTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // The flag is set after the base class has done its part, so nothing there can overwrite it.
    void SetUp() override {
        GameWorld::SetUp();
        MainModel::isFirstTimeShowSkill = false;
    }

    // Names fill the slots from 0 on and the rest of the 15 stay null, so at most 15 names fit.
    static std::vector<UnitGroupInfo*> Camp(const std::vector<std::string>& troops) {
        std::vector<UnitGroupInfo*> camp(15, nullptr);
        for (std::size_t i = 0; i < troops.size(); ++i) camp[i] = MainModel::unitSystem.TryFind(troops[i]);
        return camp;
    }

    // The army of a level, with its reward.
    void DefineLevel(int level, const std::vector<std::string>& troops, int gold, int diamond, int nXGold) {
        nlohmann::json army = ArmyTemplate(troops);
        // Merges the reward into the army's first component: these three keys are added or
        // replaced, and the others, such as the troops, are kept.
        army["components"][0].update({{"gold", gold}, {"diamond", diamond}, {"nXGold", nXGold}});
        world_.GetTemplates().Define("levels/level-" + std::to_string(level), army, "test army");
    }

    // Loads the battle, starts it and plays on until its popup has opened.
    void PlayToTheEnd(int level, const std::vector<std::string>& camp) {
        // Level and camp are set before the scene is loaded, so the battle starts from them.
        MainModel::level = level;
        MainModel::campData = Camp(camp);
        world_.LoadScene(std::string(GameConstant::SCENE_GAME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
        ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/panelTapToStart").ok);
        // The limit of 200 seconds makes a battle that never ends fail at the assertion below.
        for (int second = 0; second < 200 && !BattleField::Instance->end(); ++second) driver_.StepSeconds(1.0);
        ASSERT_TRUE(BattleField::Instance->end());
        // Long enough for the popup to be open, yet short enough that the win popup is still
        // counting its gold: a test below expects its buttons to be hidden at this moment.
        driver_.StepSeconds(1.2);
    }

    // A level-1 battle won against twelve soldiers worth 1000 gold and a x4 bonus.
    void WinTheRewardLevel() {
        // Three troops of four soldiers make the twelve. The win pays 1000 + 12 * 10 = 1120 gold,
        // and the x4 bonus brings that to 4480.
        DefineLevel(1, {"SwordMan-4", "SwordMan-4", "SwordMan-4"}, 1000, 0, 4);
        PlayToTheEnd(1, {"Viking-10", "Viking-10", "Viking-10", "", "", "Viking-10"});
    }

    // A label that cannot be read gives a marker text, so a comparison fails with a readable
    // message.
    std::string Label(const char* path) const { return driver_.ReadText(path).value_or("<none>"); }
};

TEST_F(BattleResultFlowTest, AWinPaysTheLevelAndTheFreeBonusMultipliesItsGold) {
    const int goldBefore = MainModel::totalGold;
    WinTheRewardLevel();
    ASSERT_EQ(GamePlayScene::battleResult, BattleResult::Win);
    ASSERT_TRUE(Active(kWin));
    // The gold is already in the account while the popup is still counting up to it; the label
    // catches up later.
    EXPECT_EQ(MainModel::totalGold, goldBefore + 1120) << "1000 and 10 for each of the 12 soldiers";
    EXPECT_EQ(MainModel::level, 2);
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Win/content/boxDiamond")) << "the level pays no diamonds";
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Win/content/uiBottom")) << "hidden while counting";
    driver_.StepSeconds(1.5);
    EXPECT_EQ(Label(kWinGold), "x1120");
    EXPECT_EQ(Label(kClaim), "CLAIM x4");
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Win/content/uiBottom/btnClaim/icon-ads")) << "free: no video";

    ASSERT_TRUE(driver_.Tap(kClaim).ok);
    // The claim adds the difference, not the whole amount again: 4480 - 1120 = 3360 on top of what
    // the win has paid.
    EXPECT_EQ(MainModel::totalGold, goldBefore + 4480) << "the bonus makes it four times the level's gold";
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Win/content/uiBottom"));
    driver_.StepSeconds(0.5);
    EXPECT_EQ(Label(kWinGold), "x4480");
    driver_.StepSeconds(4.0);
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_HOME) << "home two seconds after the bonus";

    // The win is reported, the level-numbered event first.
    ASSERT_GE(analytics_.Sends().size(), 2u);
    EXPECT_EQ(analytics_.Sends()[0].event, "LEVEL_COMPLETE_1");
    EXPECT_EQ(analytics_.Sends()[1].event, "LEVEL_COMPLETE");
    EXPECT_EQ(analytics_.Sends()[1].params, (AnalyticsParams{{"game_level", std::int64_t{1}}}));
    // Both sinks have received the same number of events.
    EXPECT_EQ(attribution_.Sends().size(), analytics_.Sends().size());
}

TEST_F(BattleResultFlowTest, OnceTheFreeBonusesAreUsedTheBonusIsPaidWhenTheWatchedVideoCloses) {
    // One more than the daily allowance of free rewards, so the claim has to go through a video.
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = GameConstant::VIP_MAX_ADS_REWARD_FREE_PER_DAY + 1;
    const int goldBefore = MainModel::totalGold;
    WinTheRewardLevel();
    driver_.StepSeconds(1.5);
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Win/content/uiBottom/btnClaim/icon-ads"));

    ASSERT_TRUE(driver_.Tap(kClaim).ok);
    EXPECT_TRUE(Sent("WATCH_AD_X4_REWARD"));
    driver_.StepSeconds(0.2);
    ASSERT_TRUE(Active("AdVideo"));
    // Runs past the full length of the video. Having watched it is not enough to be paid; the gold
    // has to stay at 1120 until the close button is tapped.
    driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    EXPECT_EQ(MainModel::totalGold, goldBefore + 1120) << "the reward is paid when the video closes";
    ASSERT_TRUE(driver_.Tap(kVideoClose).ok);
    driver_.StepSeconds(0.2);
    EXPECT_EQ(MainModel::totalGold, goldBefore + 4480);
    driver_.StepSeconds(0.5);
    EXPECT_EQ(Label(kWinGold), "x4480");
    driver_.StepSeconds(4.0);
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_HOME);
    EXPECT_EQ(MainModel::level, 2);
}

TEST_F(BattleResultFlowTest, AVideoClosedEarlyPaysNothingAndTheChoiceStays) {
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = GameConstant::VIP_MAX_ADS_REWARD_FREE_PER_DAY + 1;
    WinTheRewardLevel();
    driver_.StepSeconds(1.5);
    // Taken after the win was paid, so the comparison below is about the bonus alone.
    const int goldAfterWin = MainModel::totalGold;
    ASSERT_TRUE(driver_.Tap(kClaim).ok);
    // One second is less than the video's length, so the tap on close breaks it off.
    driver_.StepSeconds(1.0);
    ASSERT_TRUE(driver_.Tap(kVideoClose).ok);
    driver_.StepSeconds(3.0);
    EXPECT_EQ(MainModel::totalGold, goldAfterWin);
    EXPECT_FALSE(AdsManager::Instance().IsShowingVideo());
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Win/content/uiBottom")) << "the player may try again or go home";
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_GAME);
}

TEST_F(BattleResultFlowTest, WithoutAVideoTheMessageShowsAndTheTapIsStillReported) {
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = GameConstant::VIP_MAX_ADS_REWARD_FREE_PER_DAY + 1;
    WinTheRewardLevel();
    driver_.StepSeconds(1.5);
    // From here on the network has no video to offer, so the claim ends in a message. The switch
    // comes after the battle, just before the tap it is meant for.
    AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::NoFill);
    const int goldAfterWin = MainModel::totalGold;
    ASSERT_TRUE(driver_.Tap(kClaim).ok);
    EXPECT_TRUE(MessageManager::Instance().IsShowing());
    EXPECT_EQ(Label("MessageManager/boxMessage/message"), GameConstant::MESSAGE_NO_ADS);
    // The event counts the tap on the offer, not a video that was shown.
    EXPECT_TRUE(Sent("WATCH_AD_X4_REWARD"));
    // The message goes away by itself within this time.
    driver_.StepSeconds(3.5);
    EXPECT_FALSE(MessageManager::Instance().IsShowing());
    EXPECT_EQ(MainModel::totalGold, goldAfterWin);
}

TEST_F(BattleResultFlowTest, OnTheFirstLevelsTheTutorialLeavesOnlyTheBonus) {
    // The battle is fought on level 1, which lies below this limit of 5, so the win popup brings
    // up its tutorial.
    MainModel::remoteConfigValue.levelShowRewardx4 = 5;
    WinTheRewardLevel();
    driver_.StepSeconds(1.5);
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Win/content/maskTutorial"));
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Win/content/handTutorial"));
    const auto* home = world_.Find("IngameScene/Canvas/Popups/Win/content/uiBottom/btnHome")->GetComponent<Button>();
    // Home is blocked twice: the button itself is switched off, and a tap at its place does not
    // get through.
    EXPECT_FALSE(home->Interactable());
    EXPECT_FALSE(driver_.Tap("IngameScene/Canvas/Popups/Win/content/uiBottom/btnHome").ok) << "under the mask";
    EXPECT_TRUE(driver_.Tap(kClaim).ok) << "the hole leaves the bonus";
}

TEST_F(BattleResultFlowTest, ALossPaysForTheSoldiersKilledAndRetryReplaysTheLevel) {
    // Some soldiers of the weak troops fall before the strong ones win.
    DefineLevel(1, {"SwordMan-1", "SwordMan-1", "Viking-10", "Viking-10"}, 1000, 0, 4);
    const int goldBefore = MainModel::totalGold;
    PlayToTheEnd(1, {"Archer-4", "SwordMan-4"});
    ASSERT_EQ(GamePlayScene::battleResult, BattleResult::Lose);
    // Read before the retry, while the field of the lost battle still exists.
    const int killed = BattleField::Instance->nBotUnitsDead();
    ASSERT_GT(killed, 0) << "the loss must pay for kills";
    // A fixed 200 plus 10 for each soldier killed, so four kills pay 240. The level's own 1000
    // gold and its x4 bonus play no part.
    const int consolation = 200 + 10 * killed;
    EXPECT_EQ(MainModel::totalGold, goldBefore + consolation);
    EXPECT_EQ(Label("IngameScene/Canvas/Popups/Lose/content/textGold"), "x" + std::to_string(consolation));
    // A loss keeps the player on the same level and adds to the count of losses in a row.
    EXPECT_EQ(MainModel::level, 1);
    EXPECT_EQ(MainModel::nConsecutiveLoseTime, 1);

    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/Popups/Lose/content/btnRetry").ok);
    // Leaves time for the scene to be loaded again. The cleared result further down shows that
    // this is a new battle and not the old one with its popup closed.
    driver_.StepSeconds(3.5);
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_GAME);
    EXPECT_EQ(Label("IngameScene/Canvas/textLevel"), "LEVEL 1");
    EXPECT_EQ(GamePlayScene::battleResult, BattleResult::None);
    EXPECT_FALSE(Sent("LEVEL_COMPLETE"));
}

TEST_F(BattleResultFlowTest, PauseFreezesTheBattleExactlyWhileItIsShown) {
    DefineLevel(2, {"SwordMan-3", "SwordMan-3"}, 1000, 0, 4);
    MainModel::level = 2;
    MainModel::campData = Camp({"SwordMan-3", "SwordMan-3"});
    world_.LoadScene(std::string(GameConstant::SCENE_GAME));
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/panelTapToStart").ok);
    // Gets the soldiers moving first, because one that stands still would look frozen with or
    // without the pause.
    driver_.StepSeconds(0.5);
    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/btnPause").ok);
    EXPECT_TRUE(BattleField::Instance->isFreeze);
    const Unit* soldier = BattleField::Instance->playerUnits.front();
    // A copy of the position, so it keeps the old value when the soldier moves on.
    const Vec2 frozenAt = soldier->Object().transform.localPosition;
    driver_.StepSeconds(2.0);
    EXPECT_EQ(soldier->Object().transform.localPosition, frozenAt);

    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/Popups/Pause/content/btnContinue").ok);
    EXPECT_FALSE(BattleField::Instance->isFreeze);
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Pause"));
    driver_.StepSeconds(0.5);
    // Shows that the battle really resumes; a cleared freeze flag alone would not prove it.
    EXPECT_NE(soldier->Object().transform.localPosition, frozenAt);

    // The back key (Esc) pauses and resumes too.
    world_.onBackKey.Raise();
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Pause"));
    EXPECT_TRUE(BattleField::Instance->isFreeze);
    world_.onBackKey.Raise();
    EXPECT_FALSE(Active("IngameScene/Canvas/Popups/Pause"));
    EXPECT_FALSE(BattleField::Instance->isFreeze);
}

// The start panel covers the whole field; the controls shown over it (pause, the team
// skills) take their own taps, and a tap anywhere else on it starts the battle.
TEST_F(BattleResultFlowTest, TheControlsOverTheStartPanelTakeTheirOwnTaps) {
    constexpr const char* kPanel = "IngameScene/Canvas/panelTapToStart";
    DefineLevel(2, {"SwordMan-3", "SwordMan-3"}, 1000, 0, 4);
    MainModel::level = 2;
    // Three SwordMan troops are needed here, because they make the team skill button appear, which
    // is one of the controls under test.
    MainModel::campData = Camp({"SwordMan-3", "SwordMan-3", "SwordMan-3"});
    world_.LoadScene(std::string(GameConstant::SCENE_GAME));
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    int starts = 0;
    // Declared after the counter that its handler refers to, so it is destroyed before the
    // counter.
    Subscriptions watch;
    GameController::onStartBattle.Subscribe(watch, [&starts] { ++starts; });

    ASSERT_TRUE(Active("IngameScene/Canvas/panelSkill/panelRight/btnSkillSwordman")) << "three SwordMen give the skill";
    GameObject& canvas = *world_.Find("IngameScene/Canvas");
    const GameObject* panel = world_.Find(kPanel);
    const GameObject* popups = world_.Find("IngameScene/Canvas/Popups");
    int shown = 0;
    for (GameObject* control : ControlsIn(canvas)) {
        // Keeps the visible buttons that share the screen with the start panel. The panel itself
        // is what they are tested against, and the popups are not part of the field's controls.
        if (!control->GetComponent<Button>() || !control->ActiveInHierarchy() || control == panel ||
            control->IsDescendantOf(*popups))
            continue;
        ++shown;
        // Asks what a tap at the centre of the control would hit. That may be a child such as an
        // icon, so the hit is first traced to the object that handles the tap, and this has to be
        // the control and not the panel behind it.
        GameObject* hit = UiRaycaster().Hit(world_, CanvasCenterOf(*control));
        EXPECT_EQ(PointerDispatcher::HandlerObject(hit), control)
            << control->Path() << " is covered by " << (hit ? hit->Path() : "nothing");
    }
    // Without this check the loop would also pass if it had found no controls at all.
    EXPECT_GE(shown, 2) << "pause and the skill";

    const DriverResult pause = driver_.Tap("IngameScene/Canvas/btnPause");
    ASSERT_TRUE(pause.ok) << pause.why;
    EXPECT_TRUE(Active("IngameScene/Canvas/Popups/Pause"));
    EXPECT_TRUE(Active(kPanel));
    ASSERT_TRUE(driver_.Tap("IngameScene/Canvas/Popups/Pause/content/btnContinue").ok);
    EXPECT_TRUE(Active(kPanel));
    // Neither the tap on pause nor the one on continue may reach the panel underneath.
    EXPECT_EQ(starts, 0) << "pausing does not start the battle";

    ASSERT_TRUE(driver_.Tap(kPanel).ok);
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(starts, 1);
}

TEST_F(BattleResultFlowTest, PausingOrResumingTheGameDuringABattleSavesTheProfile) {
    MainModel::level = 3;
    MainModel::campData = Camp({"SwordMan-3"});
    world_.LoadScene(std::string(GameConstant::SCENE_GAME));
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    const std::string gold(GameConstant::PLAYER_PREF_USER_COIN);
    // Each event gets its own total, so the second check cannot pass on the value the first one
    // saved.
    for (const auto& [paused, total] : {std::pair{true, 4321}, std::pair{false, 5432}}) {
        SCOPED_TRACE(paused ? "paused" : "resumed");
        MainModel::totalGold = total;
        world_.onApplicationPause.Raise(paused);
        // Read from the store itself, which shows that the event wrote the profile and did not
        // just change the model.
        EXPECT_EQ(store_.GetInt(gold), total);
        EXPECT_EQ(store_.GetInt(GameConstant::PLAYER_PREF_MAP_LEVEL), 3);
    }
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_GAME);
}

TEST_F(BattleResultFlowTest, AVideoThatClosesAfterItsSceneIsGoneStillPaysAndTouchesNothingDestroyed) {
    MainModel::nTimeGetRewardWithoutWatchAdsInDay = GameConstant::VIP_MAX_ADS_REWARD_FREE_PER_DAY + 1;
    WinTheRewardLevel();
    driver_.StepSeconds(1.5);
    ASSERT_TRUE(driver_.Tap(kClaim).ok);
    // The video has now been watched in full but is still open, so its reward is still due.
    driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    const int goldBefore = MainModel::totalGold;
    // Replaces the battle scene, and with it the win popup that started the video, while the video
    // is still on screen.
    world_.LoadScene(std::string(GameConstant::SCENE_HOME));
    world_.ApplyPendingChanges();
    const DriverResult closed = driver_.Tap(kVideoClose);
    ASSERT_TRUE(closed.ok) << closed.why;
    driver_.StepSeconds(1.0);
    // The win itself was paid before goldBefore was read, so what is left is the bonus: 4480 -
    // 1120 = 3360. It has to reach the account without the popup, which no longer exists.
    EXPECT_EQ(MainModel::totalGold, goldBefore + 3360) << "the video was watched; its popup is gone";
}

}  // namespace
}  // namespace korvane
