/*
 * Plays the home screen's reward popups as a player would, by tapping controls and sitting through
 * videos, and checks that gold, diamonds and troops change by exactly what was offered. The
 * fixture sets the static game state first, Arrive then loads the home scene, and Open, Tap and
 * WatchVideo step the world's time between actions. Much of the state is static and outlives a
 * scene or a test, so amounts are compared as differences from a value read just before the
 * action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/game_play_scene.h"
#include "data/chest_config.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/item_chest.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mystery_chest.h"
#include "economy/popup_treasure.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game_world.h"
#include "screens/message_manager.h"
#include "services/ad_network.h"

namespace korvane {
namespace {

constexpr const char* kPopups = "HomeScene/Canvas/Popups";

std::string PopupPath(PopupType type) { return std::string(kPopups) + "/" + std::string(ToString(type)); }
std::string PopupContent(PopupType type, const std::string& below) { return PopupPath(type) + "/content/" + below; }

// Troops held in the camp and the barrack.
int TroopCount() {
    // Camp slots can be null and count only when filled, while the barrack counts by its size.
    // Summing both makes a new troop show as one more wherever it was put.
    int count = static_cast<int>(MainModel::barrackData.size());
    for (const UnitGroupInfo* troop : MainModel::campData) count += troop ? 1 : 0;
    return count;
}

// The shipped home scene, a mystery chest already closed this run and no keys held, so
// nothing opens on arrival; each test opens what it looks at.
class ArrivalOffersTest : public testing::GameWorld {
protected:
    ArrivalOffersTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // These statics keep their values from earlier tests, so they are set for every test, after
    // the base set-up and before any scene is loaded.
    void SetUp() override {
        GameWorld::SetUp();
        GamePlayScene::battleResult = BattleResult::None;
        PopupMysteryChest::isShowFirstTime = false;
        PopupFlashTroop::ResetRunState();
        MainModel::featureUnlockId = kAllFeaturesAnnounced;
        MainModel::keyCount = 0;
        MainModel::level = 8;
        AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fill);
    }
    // The fill mode belongs to a shared instance. Restoring it here also covers a test that set
    // NoFill and then stopped at a failed assertion.
    void TearDown() override {
        AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fill);
        GameWorld::TearDown();
    }

    void Arrive() {
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
    }
    void Open(PopupType type) {
        MainController::OpenPopup(type);
        driver_.StepSeconds(0.5);
    }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
    }
    // The close button is tapped half a second after the video's full length. If it is not there
    // by then, Tap reports the failure.
    void WatchVideo() {
        driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
        Tap("AdVideo/btnClose");
        driver_.StepSeconds(0.5);
    }
    // Each popup is closed only if it is open, so the call does no harm when a reward showed
    // neither. The unlock popup is looked at after the congratulation has closed and time has
    // passed, so one that follows it is caught too.
    void CloseCongratulation() {
        driver_.StepSeconds(1.2);
        if (Active(PopupPath(PopupType::Congratulation))) MainController::ClosePopup(PopupType::Congratulation);
        driver_.StepSeconds(0.5);
        if (Active(PopupPath(PopupType::UnlockUnit))) MainController::ClosePopup(PopupType::UnlockUnit);
        driver_.StepSeconds(0.5);
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
    // Needs the home scene loaded, since the found object and its component are used without a
    // null check.
    PopupTreasure& Treasure() const {
        return *world_.Find(PopupPath(PopupType::Treasure))->GetComponent<PopupTreasure>();
    }
    // Indexes start at 0 but the objects are named from 1, so index 0 taps chest-1. Only one frame
    // is stepped, which leaves the reveal still running for tests that interrupt it.
    void OpenChest(int index) {
        Tap(PopupContent(PopupType::Treasure, "chests/chest-" + std::to_string(index + 1) + "/button"));
        driver_.StepFrames(1);
    }
};

TEST_F(ArrivalOffersTest, TheTreasureHoldsSixGoldTwoDiamondAndOneRareLevelTwoChest) {
    Arrive();
    // The counts and ranges have to hold for every filling of the chests, so the popup is opened
    // twenty times. Keys are set anew each time, so that no visit depends on what the last one
    // left.
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE(visit);
        MainModel::keyCount = 3;
        Open(PopupType::Treasure);
        int gold = 0, diamonds = 0, troops = 0;
        for (int i = 0; i < PopupTreasure::kChests; ++i) {
            const RewardConfig& data = Treasure().Chest(i)->Data();
            if (data.type() == RewardType::Gold) {
                ++gold;
                // Allows 100, 200, 300, 400 and 500: 150 fails the remainder and 600 the range.
                EXPECT_TRUE(data.gold >= 100 && data.gold <= 500 && data.gold % 100 == 0) << data.gold;
            } else if (data.type() == RewardType::Diamond) {
                ++diamonds;
                EXPECT_TRUE(data.diamond >= 5 && data.diamond <= 10) << data.diamond;
            } else {
                ++troops;
                // Stops the test here because the next two checks dereference the troop.
                ASSERT_NE(data.unitInfo(), nullptr);
                EXPECT_EQ(data.unitInfo()->rarity(), Rarity::Rare);
                EXPECT_EQ(data.unitInfo()->level, 2);
            }
        }
        EXPECT_EQ(gold, 6);
        EXPECT_EQ(diamonds, 2);
        EXPECT_EQ(troops, 1);
        MainController::ClosePopup(PopupType::Treasure);
        driver_.StepSeconds(0.5);
    }
}

TEST_F(ArrivalOffersTest, ThreeKeysOpenThreeChestsAVideoGivesThreeMoreAndLeavingDropsTheKeys) {
    Arrive();
    MainModel::keyCount = 3;
    Open(PopupType::Treasure);
    EXPECT_TRUE(Active(PopupContent(PopupType::Treasure, "textBestPrize")));
    for (int i = 0; i < 3; ++i) OpenChest(i);
    // The tap itself must still land, as OpenChest asserts it; what must not change is the number
    // of opened chests, which stays at 3.
    OpenChest(3);  // no key left
    EXPECT_EQ(Treasure().ChestsOpened(), 3);
    EXPECT_TRUE(Active(PopupContent(PopupType::Treasure, "btnBack")));
    EXPECT_TRUE(Active(PopupContent(PopupType::Treasure, "btnFreeKeys")));
    EXPECT_FALSE(Active(PopupContent(PopupType::Treasure, "textBestPrize")));

    Tap(PopupContent(PopupType::Treasure, "btnFreeKeys"));
    // Checked before the video is watched: the event goes out on the tap, not on the reward.
    EXPECT_TRUE(Sent("WATCH_AD_GET_X3_KEYS"));
    WatchVideo();
    EXPECT_EQ(Treasure().KeysLeft(), 3);
    EXPECT_FALSE(Active(PopupContent(PopupType::Treasure, "btnBack")));
    EXPECT_FALSE(Active(PopupContent(PopupType::Treasure, "btnFreeKeys")));
    // Three chests from the first keys, three after this video and three after the next make up
    // all nine, after which no further keys are offered.
    for (int i = 3; i < 6; ++i) OpenChest(i);
    Tap(PopupContent(PopupType::Treasure, "btnFreeKeys"));
    WatchVideo();
    for (int i = 6; i < 9; ++i) OpenChest(i);
    driver_.StepSeconds(1.5);
    CloseCongratulation();
    EXPECT_TRUE(Active(PopupContent(PopupType::Treasure, "btnBack"))) << "after the ninth chest only the way back";
    EXPECT_FALSE(Active(PopupContent(PopupType::Treasure, "btnFreeKeys")));

    Tap(PopupContent(PopupType::Treasure, "btnBack"));
    driver_.StepSeconds(0.5);
    EXPECT_EQ(MainModel::keyCount, 0);
    EXPECT_FALSE(Active(PopupPath(PopupType::Treasure)));
}

TEST_F(ArrivalOffersTest, AChestPaysOnceAfterItsRevealOrWhenCutShortBeforeIt) {
    enum class Cut { None, ClosePopup, PauseSave, LeaveScene };
    const struct {
        const char* name;
        Cut cut;
    } cases[] = {{"revealed", Cut::None},
                 {"closed during the reveal", Cut::ClosePopup},
                 {"the game paused during the reveal", Cut::PauseSave},
                 {"the scene ended during the reveal: the save has it", Cut::LeaveScene}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arrive();
        MainModel::keyCount = 3;
        Open(PopupType::Treasure);
        int gold = 0, diamonds = 0, troops = 0;
        // The expected payment is read from the chests before they are opened. Chests of 300 gold,
        // 200 gold and 7 diamonds, for instance, give 500 gold, 7 diamonds and no troop.
        for (int i = 0; i < 3; ++i) {
            const RewardConfig& data = Treasure().Chest(i)->Data();
            gold += data.gold;
            diamonds += data.diamond;
            troops += data.type() == RewardType::RandomTroop ? 1 : 0;
        }
        const int goldBefore = MainModel::totalGold, diamondsBefore = MainModel::totalDiamond, troopsBefore = TroopCount();
        for (int i = 0; i < 3; ++i) OpenChest(i);
        // This pause has to stay shorter than the reveal, or the cuts below would fall after the
        // payment and test nothing.
        driver_.StepSeconds(0.5);
        switch (c.cut) {
            case Cut::None: break;
            case Cut::ClosePopup: MainController::ClosePopup(PopupType::Treasure); break;
            case Cut::PauseSave: world_.onApplicationPause.Raise(true); break;
            case Cut::LeaveScene:
                world_.LoadScene("Gallery");
                world_.ApplyPendingChanges();
                // Loading replaces the values in memory, so the checks below see only what reached
                // the save; a reward paid in memory alone would be missing.
                MainModel::LoadGame();  // what was saved as the scene ended
                break;
        }
        // Waits out a whole reveal even after a cut, so a chest paid at the cut and again at the
        // reveal's end would show up as a double amount.
        driver_.StepSeconds(static_cast<double>(ItemChest::kRevealSeconds) + 0.5);
        EXPECT_EQ(MainModel::totalGold - goldBefore, gold);
        EXPECT_EQ(MainModel::totalDiamond - diamondsBefore, diamonds);
        EXPECT_EQ(TroopCount() - troopsBefore, troops);
        EXPECT_EQ(MainModel::keyCount, 0);
        // After LeaveScene the home scene and its popups are gone, so there is nothing to close.
        if (c.cut != Cut::LeaveScene) CloseCongratulation();
    }
}

TEST_F(ArrivalOffersTest, AMysteryChestPaysItsBestRewardOnceInNAndNeverChangesTheChestContent) {
    ChestConfig chest;
    chest.id = "test";
    // The best reward is the chest's only troop and the common ones are gold or diamonds, so the
    // type of a rolled reward tells which kind was drawn.
    chest.bestReward = RewardConfig("troop", {0.0f, 1.0f, 0.0f, 0.0f}, nullptr);
    chest.commonRewards = {"100-gold", "200-gold", "5-diamond"};
    // A fixed seed gives the same rolls on each run, so the share checked below does not vary by
    // chance.
    Random::Shared().Seed(11);
    constexpr int kRolls = 4000;
    int best = 0;
    for (int i = 0; i < kRolls; ++i) {
        RewardConfig reward = PopupMysteryChest::RollReward(chest);
        if (reward.type() != RewardType::RandomTroop) continue;
        ++best;
        // Rolls the troop on the returned reward. If that reward shared its troop record with the
        // chest, the chest's own record would count as rolled at the end.
        reward.randomTroop->Generate(false, false);
    }
    // One best and three common rewards make N = 4, so a share of 0.25 is expected. The tolerance
    // allows 900 to 1100 of the 4000 rolls, more than three standard deviations (about 27 rolls
    // each) to either side.
    EXPECT_NEAR(static_cast<double>(best) / kRolls, 0.25, 0.025);
    EXPECT_FALSE(chest.bestReward.randomTroop->HasRolled()) << "the content's record keeps no roll";
}

TEST_F(ArrivalOffersTest, WithNoVideoTheOffersTellThePlayerAndStayOpen) {
    // PopupFlashTroop refuses to be offered with fewer than three offers, so the list is filled
    // before its popup is opened.
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{
        ItemOfferConfig("1-Archer-2"), ItemOfferConfig("1-Ninja-1"), ItemOfferConfig("1-Gandalf-1")};
    Arrive();
    driver_.StepSeconds(3.5);  // the message that this test's profile is kept in memory is gone
    AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::NoFill);
    const struct {
        PopupType type;
        const char* button;
    } cases[] = {{PopupType::MysteryChest, "btnOpen"}, {PopupType::FlashTroop, "btnGet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        Open(c.type);
        ASSERT_TRUE(Active(PopupPath(c.type)));
        const int gold = MainModel::totalGold, troops = TroopCount();
        Tap(PopupContent(c.type, c.button));
        driver_.StepSeconds(0.5);
        EXPECT_TRUE(MessageManager::Instance().IsShowing());
        EXPECT_TRUE(Active(PopupPath(c.type))) << "the popup stays";
        EXPECT_EQ(MainModel::totalGold, gold);
        EXPECT_EQ(TroopCount(), troops);
        MainController::ClosePopup(c.type);
        // Lets this case's message disappear; otherwise the next case could find it still showing
        // and pass without a message of its own.
        driver_.StepSeconds(3.5);
    }
    MainModel::listItemOffer.reset();
}

TEST_F(ArrivalOffersTest, TheMysteryChestOpensForAVideo) {
    Arrive();
    // Set only after arriving, because a true flag would let the popup open by itself on arrival.
    // It makes this the run's first offer, which sends the additional app-open event.
    PopupMysteryChest::isShowFirstTime = true;
    Open(PopupType::MysteryChest);
    const auto* popup = world_.Find(PopupPath(PopupType::MysteryChest))->GetComponent<PopupMysteryChest>();
    ASSERT_NE(popup->Chest(), nullptr);
    // Copied before the tap, so the expected payment stays as it was shown whatever the popup does
    // with its reward afterwards.
    const RewardConfig paid = *popup->Reward();
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond, troops = TroopCount();
    Tap(PopupContent(PopupType::MysteryChest, "btnOpen"));
    EXPECT_TRUE(Sent("DETAIL_AD_OPEN_MYSTERY_CHEST_" + popup->Chest()->id));
    EXPECT_TRUE(Sent("DETAIL_AD_OPEN_MYSTERY_CHEST_APP_OPEN_" + popup->Chest()->id)) << "on the run's first offer";
    WatchVideo();
    EXPECT_FALSE(Active(PopupPath(PopupType::MysteryChest)));
    EXPECT_FALSE(PopupMysteryChest::isShowFirstTime);
    EXPECT_EQ(MainModel::totalGold - gold, paid.gold);
    EXPECT_EQ(MainModel::totalDiamond - diamonds, paid.diamond);
    // A reward with neither gold nor diamonds is a troop, so exactly one more is expected;
    // otherwise the number of troops must not change.
    EXPECT_EQ(TroopCount() - troops, paid.gold == 0 && paid.diamond == 0 ? 1 : 0);
}

TEST_F(ArrivalOffersTest, TheFlashTroopShowsItsOffersPriceAndPaysExactlyThatTroopForAVideo) {
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{
        ItemOfferConfig("1-Archer-2"), ItemOfferConfig("1-Ninja-1"), ItemOfferConfig("1-Gandalf-1")};
    Arrive();
    bool seen[PopupFlashTroop::kOffers] = {};
    // Each showing picks one of the three offers. If the picks are even and independent, thirty of
    // them miss some offer with a chance of about 3 * (2/3)^30, roughly 1 in 64,000.
    for (int showing = 0; showing < 30; ++showing) {
        Open(PopupType::FlashTroop);
        const auto* popup = world_.Find(PopupPath(PopupType::FlashTroop))->GetComponent<PopupFlashTroop>();
        const int id = popup->OfferId();
        seen[id] = true;
        EXPECT_EQ(popup->Troop(), (*MainModel::listItemOffer)[static_cast<std::size_t>(id)].unitInfo);
        // Prices follow the offer's place in the list above: Archer 2000 and Ninja 4000 in coins,
        // Gandalf 50 in diamonds.
        EXPECT_EQ(Label(PopupContent(PopupType::FlashTroop, "price/textPrice")), id == 0 ? "2000" : id == 1 ? "4000" : "50");
        const Image* icon = world_.Find(PopupContent(PopupType::FlashTroop, "price/icon"))->GetComponent<Image>();
        EXPECT_EQ(icon->sprite, id == 2 ? "icons/diamond" : "icons/coin");
        // Half a second after opening, the decline button must still be hidden; two seconds later
        // it must be there.
        EXPECT_FALSE(Active(PopupContent(PopupType::FlashTroop, "btnNo"))) << "the decline comes late";
        driver_.StepSeconds(2.0);
        EXPECT_TRUE(Active(PopupContent(PopupType::FlashTroop, "btnNo")));
        const int troops = TroopCount();
        Tap(PopupContent(PopupType::FlashTroop, "btnNo"));
        driver_.StepSeconds(0.5);
        EXPECT_EQ(TroopCount(), troops) << "declining pays nothing";
        EXPECT_FALSE(Active(PopupPath(PopupType::FlashTroop)));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

    Open(PopupType::FlashTroop);
    const auto* popup = world_.Find(PopupPath(PopupType::FlashTroop))->GetComponent<PopupFlashTroop>();
    // The troop's text and the stock are read before the tap. The paid troop is then looked for by
    // text and not by pointer, so a copy of the offered troop is found as well.
    const std::string shown = popup->Troop()->ToString();
    const int stock = (*MainModel::listItemOffer)[static_cast<std::size_t>(popup->OfferId())].instock;
    Tap(PopupContent(PopupType::FlashTroop, "btnGet"));
    WatchVideo();
    EXPECT_FALSE(Active(PopupPath(PopupType::FlashTroop)));
    // The troop may go to the camp or the barrack, so finding it in either is enough.
    const bool inCamp = std::any_of(MainModel::campData.begin(), MainModel::campData.end(),
                                    [&](const UnitGroupInfo* troop) { return troop && troop->ToString() == shown; });
    const bool inBarrack = std::any_of(MainModel::barrackData.begin(), MainModel::barrackData.end(),
                                       [&](const UnitGroupInfo* troop) { return troop && troop->ToString() == shown; });
    EXPECT_TRUE(inCamp || inBarrack) << shown;
    EXPECT_EQ((*MainModel::listItemOffer)[static_cast<std::size_t>(popup->OfferId())].instock, stock)
        << "the black market keeps its offer";
    MainModel::listItemOffer.reset();
}

TEST_F(ArrivalOffersTest, OffersThatCannotBeMadeAreNotMade) {
    // Starts capturing before the first refusal, so the check at the end can find the logged
    // reason.
    LogCapture log;
    // The chest list is shared content: a copy is kept, so that it can be put back once the empty
    // list has been tried.
    const ListChestConfig chests = MainModel::listChestConfig;
    MainModel::listChestConfig.chestConfigs.clear();
    EXPECT_FALSE(PopupMysteryChest::CanOffer());
    MainModel::listChestConfig = chests;
    EXPECT_TRUE(PopupMysteryChest::CanOffer());

    MainModel::listItemOffer.reset();
    EXPECT_FALSE(PopupFlashTroop::CanOffer());
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{ItemOfferConfig("1-Archer-2"), ItemOfferConfig("1-Ninja-1")};
    EXPECT_FALSE(PopupFlashTroop::CanOffer()) << "fewer than three";
    // Now there are three offers, so the number no longer stands in the way and the refusal comes
    // from the unknown troop alone. Replacing just that entry then makes the offer possible.
    MainModel::listItemOffer->push_back(ItemOfferConfig("1-Dragon-9"));
    EXPECT_FALSE(PopupFlashTroop::CanOffer()) << "an offer whose troop this content lacks";
    MainModel::listItemOffer->back() = ItemOfferConfig("1-Orc-1");
    EXPECT_TRUE(PopupFlashTroop::CanOffer());
    MainModel::listItemOffer.reset();
    EXPECT_TRUE(log.Contains("not offered"));
}

TEST_F(ArrivalOffersTest, TheFlashTroopIsDueOncePerLimitAShowingInTheFirstSecondCounting) {
    EXPECT_TRUE(PopupFlashTroop::IsDue(0.0f, 120.0f)) << "never shown";
    PopupFlashTroop::hasShown = true;
    // A time of 0 is a real showing here, so only hasShown can tell it from none at all. With a
    // limit of 120, second 60 is too early and second 121 is due.
    PopupFlashTroop::lastTimeShow = 0.0f;  // shown in the run's first second
    EXPECT_FALSE(PopupFlashTroop::IsDue(60.0f, 120.0f));
    EXPECT_TRUE(PopupFlashTroop::IsDue(121.0f, 120.0f));
}

TEST_F(ArrivalOffersTest, TheVipGiftPopupAndTheVipMissionPayTheDaysGiftOnce) {
    Arrive();
    for (const bool missionClaimedFirst : {false, true}) {
        SCOPED_TRACE(missionClaimedFirst ? "the mission row paid it" : "the popup pays it");
        // Overwrites the flag that the first round's claim has set, so each round starts from its
        // own state.
        MissionManager::isClaimVip = missionClaimedFirst;
        const int diamonds = MainModel::totalDiamond;
        Open(PopupType::VIPReward);
        EXPECT_EQ(Active(PopupContent(PopupType::VIPReward, "btnClaim")), !missionClaimedFirst);
        if (!missionClaimedFirst) {
            Tap(PopupContent(PopupType::VIPReward, "btnClaim"));
            // A second tap with no time stepped in between must not pay again. It goes to the
            // driver directly because the button may already be gone, and a tap that misses is no
            // failure here.
            driver_.Tap(PopupContent(PopupType::VIPReward, "btnClaim"));
            driver_.StepSeconds(0.5);
        }
        EXPECT_EQ(MainModel::totalDiamond - diamonds, missionClaimedFirst ? 0 : GameConstant::VIP_GEM_REWARD);
        EXPECT_TRUE(MissionManager::isClaimVip) << "the mission row will not pay it again today";
        EXPECT_TRUE(Active(PopupContent(PopupType::VIPReward, "textClaimed")));
        MainController::ClosePopup(PopupType::VIPReward);
        driver_.StepSeconds(0.5);
    }
}

}  // namespace
}  // namespace korvane
