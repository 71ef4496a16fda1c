/*
 * Plays the home scene's shop with taps, waits and label reads, then compares the outcome with the
 * static state in MainModel. SetUp gives each test the same purse, unlocks and counters before the
 * scene loads, because static state would otherwise carry over from an earlier test. A test opens
 * a tab, taps, and lets WatchVideo or Settle clear away what a purchase puts on top before it goes
 * on. A new day is made by advancing the manual clock between SaveGame and LoadGame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/black_market.h"
#include "economy/item_offer.h"
#include "economy/item_shop_money.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mystery_chest.h"
#include "economy/popup_shop.h"
#include "economy/special_chest.h"
#include "engine/date_time.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "fresh_missions.h"
#include "game_world.h"
#include "services/ad_network.h"

namespace korvane {
namespace {

const std::string kShop = "HomeScene/Canvas/Popups/Shop";
const std::string kMarket = kShop + "/content/pages/market";
// Offer slots are numbered from 1 to 4, unlike the gold and gem items below, which are used from
// index 0 or 1.
std::string OfferSlot(int n) { return kMarket + "/offers/slot-" + std::to_string(n); }
// In the gold tab, item 0 is the free one earned with a video, and item 1 is a pack paid in
// diamonds.
std::string GoldItem(int n) { return kShop + "/content/pages/gold/items/item-" + std::to_string(n); }
std::string GemItem(int n) { return kShop + "/content/pages/gems/items/item-" + std::to_string(n); }
const std::string kNovice = kShop + "/content/pages/chests/chest-novice";
const std::string kAdept = kShop + "/content/pages/chests/chest-adept";

// The shipped home scene with the shop, on a manual clock (a Wednesday noon).
class ShopTest : public testing::GameWorld {
protected:
    ShopTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        GameWorld::SetUp();
        GamePlayScene::battleResult = BattleResult::None;
        // These popups keep run state in static members, so what an earlier test showed would
        // change what this one sees unless it is reset here.
        PopupMysteryChest::isShowFirstTime = false;
        PopupFlashTroop::ResetRunState();
        testing::FreshMissions(true);
        MainModel::featureUnlockId = 7;
        MainModel::keyCount = 0;
        MainModel::level = 8;
        MainModel::totalGold = 10000;
        MainModel::totalDiamond = 500;
        // With no stored offers the shop has to roll its own set, which the tests on full stock
        // and on the free troop rely on.
        MainModel::listItemOffer.reset();
        // These count what has been used, not what is left: zero means the whole daily allowance
        // is still there, and one free chest opening raises its counter to 1.
        MainModel::freeCountShopGold = MainModel::freeCountShopDiamond = MainModel::freeCountSpecialChest = 0;
        // Every troop level is known: purchases bring no new-troop announcements over the shop.
        for (int i = 1; i <= static_cast<int>(UnitClass::Viking); ++i)
            MainModel::unitsUnlocked.Set(ToString(static_cast<UnitClass>(i)), GameConstant::MAX_UNIT_LEVEL);
        // The profile is filled in before the load, so objects that read it while they start see
        // these values.
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(3.5);  // the arrival and its message are over
        // WatchVideo expects a video it can close, so one is forced to be on hand.
        AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fill);
    }

    // Tab 0 is the market, 1 the chests and 2 the gold. The half second lets the popup settle
    // before the test reads or taps it.
    void Open(int tab) {
        MainController::OpenPopup(PopupType::Shop, tab);
        driver_.StepSeconds(0.5);
    }
    void Close() {
        Tap(kShop + "/content/btnClose");
        driver_.StepSeconds(0.5);
    }
    // A failed ASSERT_TRUE leaves this helper, not the test that called it: the failure is
    // recorded with the path and the driver's reason, and the caller goes on.
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
    }
    // The second tap goes straight to the driver and its result is dropped, because the first one
    // may already have hidden or disabled the button. This helper steps no time between the two,
    // which is what makes it a double tap.
    void TapTwice(const std::string& path) {
        Tap(path);
        driver_.Tap(path);
        driver_.StepFrames(1);
    }
    // Waits half a second past the default length before tapping the close button. It ends with
    // Settle, so the caller gets the shop back without the reward popup on top.
    void WatchVideo() {
        driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
        Tap("AdVideo/btnClose");
        driver_.StepSeconds(0.5);
        Settle();
    }
    // Closes the congratulation a purchase opens, and the announcement of a first troop
    // of its class that follows it.
    void Settle() {
        driver_.StepSeconds(1.2);
        // Several rounds are needed because the announcement only follows once the congratulation
        // is closed, and both may take time to show. With nothing to close the rounds still run,
        // so a call costs at least 1.2 + 4 x 0.8 = 4.4 s of game time; allow for that in tests
        // that depend on elapsed time.
        for (int round = 0; round < 4; ++round) {
            if (Active("HomeScene/Canvas/Popups/Congratulation")) MainController::ClosePopup(PopupType::Congratulation);
            driver_.StepSeconds(0.4);
            if (Active("HomeScene/Canvas/Popups/UnlockUnit/content/btnClose"))
                driver_.Tap("HomeScene/Canvas/Popups/UnlockUnit/content/btnClose");
            driver_.StepSeconds(0.4);
        }
    }
    // Finds the slot anew on each call, so no pointer is kept while the shop closes, opens or
    // rolls. The shop scene has to be loaded and n has to be from 1 to 4.
    ItemOffer& Offer(int n) { return *world_.Find(OfferSlot(n))->GetComponent<ItemOffer>(); }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
    // False for a missing object, a hidden one, one without a Button and a Button that refuses
    // clicks. An expectation of false therefore does not tell these cases apart.
    bool Clickable(const std::string& path) const {
        const GameObject* object = world_.Find(path);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return object && object->ActiveInHierarchy() && button && button->Clickable();
    }
    // A snapshot as text, which stays comparable after the offers themselves have changed. Slot n
    // is at index n - 1, so the first slot is element 0.
    std::vector<std::string> Offers() {
        std::vector<std::string> texts;
        for (int n = 1; n <= 4; ++n) texts.push_back(Offer(n).State().ToString());
        return texts;
    }
    // A key without an entry counts as 0, so a test can ask before the first purchase has been
    // recorded.
    int Counted(std::string_view key) const {
        const int* count = MissionManager::missionDailyStats.Find(key);
        return count ? *count : 0;
    }

    // Has to stay above useClock_, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the clock outlives its use.
    ManualClock clock_{DateTime::FromCivil(2026, 12, 23, 12)};
    ScopedClock useClock_{clock_};
};

TEST_F(ShopTest, EntryPointsOpenTheirTabAndAnythingElseTheMarket) {
    // The data handed to a popup is untyped. Here 7 is an int that names no tab, the string has
    // the wrong type and the empty any carries nothing; all three have to end on tab 0.
    const struct {
        std::any data;
        int tab;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {7, 0}, {std::string("gold"), 0}, {std::any(), 0}};
    for (const auto& c : cases) {
        MainController::OpenPopup(PopupType::Shop, c.data);
        driver_.StepSeconds(0.5);
        EXPECT_EQ(world_.Find(kShop)->GetComponent<PopupShop>()->ShownTab(), c.tab);
        MainController::ClosePopup(PopupType::Shop);
        driver_.StepSeconds(0.5);
    }
}

TEST_F(ShopTest, ANewDayRollsFullOffersTheFreeTroopThenCostsAndOnlyPaidTroopsCount) {
    Open(0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Offer(n).Instock(), Offer(n)._maxInstock.Get()) << n;
    EXPECT_TRUE(Active(OfferSlot(1) + "/btnFree"));
    EXPECT_TRUE(Active(OfferSlot(1) + "/iconNoti"));
    EXPECT_FALSE(Active(OfferSlot(1) + "/btnBuy"));

    // Read after opening and before the first tap, so both later checks compare with the same
    // amount: unchanged after the free troop, 2000 less after the paid one.
    const int gold = MainModel::totalGold;
    TapTwice(OfferSlot(1) + "/btnFree");
    Settle();
    EXPECT_EQ(MainModel::totalGold, gold) << "the first troop is free";
    EXPECT_EQ(Counted(GameConstant::MISSION_KEY_BUY_TROOP), 0);
    EXPECT_EQ(Offer(1).Instock(), Offer(1)._maxInstock - 1) << "one troop for a double tap";
    EXPECT_FALSE(Active(OfferSlot(1) + "/btnFree"));
    EXPECT_TRUE(Active(OfferSlot(1) + "/btnBuy"));
    EXPECT_EQ(Label(OfferSlot(1) + "/btnBuy/textPrice"), "2000");

    // The second troop is charged the 2000 its label has just shown, so 10000 gold becomes 8000.
    // The mission count goes from 0 to 1, which shows that the free troop before it was left out.
    Tap(OfferSlot(1) + "/btnBuy");
    Settle();
    EXPECT_EQ(MainModel::totalGold, gold - 2000);
    EXPECT_EQ(Counted(GameConstant::MISSION_KEY_BUY_TROOP), 1);
}

TEST_F(ShopTest, TheLastTroopSellsOutAndAPriceThePlayerCannotPayIsOff) {
    Open(0);
    // Buys until the slot's stock is used up, however large the content makes it. The 10000 gold
    // from SetUp has to cover all of these purchases.
    for (int i = 0; i < Offer(4)._maxInstock; ++i) {
        Tap(OfferSlot(4) + "/btnBuy");
        Settle();
    }
    EXPECT_TRUE(Active(OfferSlot(4) + "/soldOut"));
    EXPECT_FALSE(Active(OfferSlot(4) + "/btnBuy"));

    // Slot 2 costs 4000, so 3999 is one short, and the single gold gained below brings it to
    // exactly the price. Having just enough must therefore count as being able to pay.
    MainModel::totalGold = 3999;
    // The gold was written directly to the model, so the notification is raised by hand to make
    // the buttons look at it again.
    MainController::onUpdateMoneyInfo.Raise();
    EXPECT_FALSE(Clickable(OfferSlot(2) + "/btnBuy"));
    // The driver's result is ignored, since the button is expected to refuse; what matters is that
    // no gold is taken.
    driver_.Tap(OfferSlot(2) + "/btnBuy");
    EXPECT_EQ(MainModel::totalGold, 3999) << "never below what the player has";
    MainModel::GainMoney(1, 0);
    // A different notification from the one above: the buttons have to follow both.
    MainController::onUpMoney.Raise();
    EXPECT_TRUE(Clickable(OfferSlot(2) + "/btnBuy")) << "the gold notification updates it at once";
}

TEST_F(ShopTest, AReRollKeepsTheFirstSlotAndClosingOffersTheFlashTroopOncePerLimit) {
    MainModel::remoteConfigValue.timeLimitShowFlashTroop = 120;
    Open(0);
    // Takes one troop so that slot 1 is below full stock. Without this, a slot that was kept and
    // one that was rolled full again could look the same.
    Tap(OfferSlot(1) + "/btnFree");
    Settle();
    const std::vector<std::string> before = Offers();
    std::vector<std::string> after;
    // A roll may draw the same troop again; several re-rolls change some slot.
    bool changed = false;
    for (int roll = 0; roll < 5 && !changed; ++roll) {
        Tap(kMarket + "/btnRefresh");
        WatchVideo();
        after = Offers();
        EXPECT_EQ(after[0], before[0]) << "the first slot keeps its troop and stock";
        for (int n = 2; n <= 4; ++n) EXPECT_EQ(Offer(n).Instock(), Offer(n)._maxInstock.Get());
        changed = after != before;
    }
    EXPECT_TRUE(changed);
    Close();
    EXPECT_TRUE(Active("HomeScene/Canvas/Popups/FlashTroop")) << "closing after a re-roll offers the flash troop";
    ASSERT_TRUE(MainModel::listItemOffer.has_value()) << "the offers were stored before";
    MainController::ClosePopup(PopupType::FlashTroop);
    driver_.StepSeconds(0.5);

    Open(0);  // 60 s later, another re-roll
    Tap(kMarket + "/btnRefresh");
    WatchVideo();
    // The wait, together with the video and the settling before it, stays under the 120 s limit
    // set at the top, so the flash troop must not come back yet.
    driver_.StepSeconds(50.0);
    Close();
    EXPECT_FALSE(Active("HomeScene/Canvas/Popups/FlashTroop")) << "not again within the limit";
}

TEST_F(ShopTest, OffersAreKeptAcrossARestartOnTheSameDayAndRolledOnTheNext) {
    Open(0);
    // Leaves slot 2 one below full, so the two reloads can be told apart: the same day has to keep
    // the gap, the next day has to fill it.
    Tap(OfferSlot(2) + "/btnBuy");
    Settle();
    const std::vector<std::string> shown = Offers();
    Close();
    MainModel::SaveGame();
    MainModel::LoadGame();
    Open(0);
    EXPECT_EQ(Offers(), shown);
    Close();
    MainModel::SaveGame();
    // 86400 s moves the clock from noon to noon of the next day. It happens after the save and
    // before the load, so the stored offers belong to the day before.
    clock_.Advance(86400);
    MainModel::LoadGame();
    Open(0);
    EXPECT_EQ(Offer(2).Instock(), Offer(2)._maxInstock.Get()) << "a new day's offers are full";
    EXPECT_TRUE(Active(OfferSlot(1) + "/btnFree"));
}

TEST_F(ShopTest, FreeMoneyThreeTimesADayThenSoldOutAndFullAgainTheNextDay) {
    Open(2);
    // The label shows what is left, so n runs down 3, 2, 1 and matches it before each video. Each
    // one pays 500 gold, 1500 in all.
    for (int n = 3; n >= 1; --n) {
        EXPECT_EQ(Label(GoldItem(0) + "/textFree"), std::to_string(n) + "/3");
        const int gold = MainModel::totalGold;
        Tap(GoldItem(0) + "/btnBuy");
        WatchVideo();
        Settle();
        EXPECT_EQ(MainModel::totalGold, gold + 500);
    }
    EXPECT_EQ(Label(GoldItem(0) + "/textFree"), "0/3");
    EXPECT_TRUE(Active(GoldItem(0) + "/soldOut"));
    Close();
    MainModel::SaveGame();
    clock_.Advance(86400);
    MainModel::LoadGame();
    Open(2);
    EXPECT_EQ(Label(GoldItem(0) + "/textFree"), "3/3");
    EXPECT_FALSE(Active(GoldItem(0) + "/soldOut"));
}

TEST_F(ShopTest, PacksChargeWhatTheirLabelShowsAndOnlyWhatThePlayerHas) {
    Open(2);
    // Gold for diamonds, on sale: the label and the charge are the sale price.
    const int diamonds = MainModel::totalDiamond, gold = MainModel::totalGold;
    EXPECT_EQ(Label(GoldItem(1) + "/btnBuy/textPrice"), "20");
    Tap(GoldItem(1) + "/btnBuy");
    EXPECT_EQ(MainModel::totalDiamond, diamonds - 20);
    EXPECT_EQ(MainModel::totalGold, gold + 2500);
    EXPECT_TRUE(Sent("BUY_COIN_1"));
    // The sale ends while shown: the label and the charge go back to the full price.
    const auto* pack = world_.Find(GoldItem(1))->GetComponent<ItemShopMoney>();
    // Steps two seconds beyond the sale's remaining time with the tab still open, so the price has
    // to change from 20 to 25 without the shop being opened again.
    driver_.StepSeconds(static_cast<double>(MainModel::timeRemainSaleOffGold) + 2.0);
    EXPECT_FALSE(pack->OnSale());
    EXPECT_EQ(Label(GoldItem(1) + "/btnBuy/textPrice"), "25");
    EXPECT_EQ(pack->PriceNow(), 25);

    // Diamonds for gold.
    Tap(kShop + "/content/tabs/tab-gems");
    driver_.StepFrames(1);
    // One gold below the pack's price of 10000. The one gained below makes it exact, so a single
    // purchase leaves 0 and a second tap has nothing to pay with.
    MainModel::totalGold = 9999;
    MainController::onUpdateMoneyInfo.Raise();
    EXPECT_FALSE(Clickable(GemItem(1) + "/btnBuy")) << "10000 gold is more than the player has";
    MainModel::GainMoney(1, 0);
    MainController::onUpMoney.Raise();
    const int gems = MainModel::totalDiamond;
    Tap(GemItem(1) + "/btnBuy");
    driver_.Tap(GemItem(1) + "/btnBuy");  // a second tap the player can no longer pay
    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_EQ(MainModel::totalDiamond, gems + 50);
    EXPECT_TRUE(Sent("BUY_GEM_1"));
}

TEST_F(ShopTest, SpecialChestButtonsFollowTheDiamondsAndTenOpeningsRollTenTroops) {
    Open(1);
    MainModel::totalDiamond = 100;  // between x1 (30) and x10 (270)
    MainController::onUpdateMoneyInfo.Raise();
    EXPECT_TRUE(Clickable(kNovice + "/btnX1"));
    EXPECT_FALSE(Clickable(kNovice + "/btnX10"));
    // One diamond below the price of a single opening, and announced through the other
    // notification, so both are shown to update the chest buttons.
    MainModel::totalDiamond = 29;
    MainController::onUpMoney.Raise();
    EXPECT_FALSE(Clickable(kNovice + "/btnX1"));

    MainModel::totalDiamond = 2000;
    MainController::onUpdateMoneyInfo.Raise();
    // A new troop may go to the barrack or to the camp, so both are added up. Empty camp slots are
    // null entries, which is why the camp is counted by its filled slots and not by its size.
    const int troops = static_cast<int>(MainModel::barrackData.size()) +
                       static_cast<int>(std::count_if(MainModel::campData.begin(), MainModel::campData.end(),
                                                      [](const UnitGroupInfo* t) { return t != nullptr; }));
    // After one purchase 1000 - 810 = 190 diamonds are left, too few for another, so the second
    // tap of the pair must change nothing.
    MainModel::totalDiamond = 1000;  // one x10 (810) and no more
    MainController::onUpdateMoneyInfo.Raise();
    TapTwice(kAdept + "/btnX10");
    Settle();
    EXPECT_EQ(MainModel::totalDiamond, 1000 - 810) << "a second tap the player can no longer pay buys nothing";
    const int after = static_cast<int>(MainModel::barrackData.size()) +
                      static_cast<int>(std::count_if(MainModel::campData.begin(), MainModel::campData.end(),
                                                     [](const UnitGroupInfo* t) { return t != nullptr; }));
    EXPECT_EQ(after - troops, 10);
}

TEST_F(ShopTest, AdeptChestsNeverGiveLegendaryAndTheFreeNoviceOpeningIsOncePerDay) {
    RewardConfig adept = SpecialChest::RewardOf(SpecialChestType::Adept);
    // Rolls are random, so a forbidden rarity shows up only with enough of them: one that came
    // once in a hundred rolls would slip through 400 with a chance of about 2 percent.
    for (int roll = 0; roll < 400; ++roll) {
        RewardConfig copy = adept.Copy();
        const UnitGroupInfo* troop = copy.randomTroop->Generate(false, false);
        // ASSERT, because the next line dereferences the troop.
        ASSERT_NE(troop, nullptr);
        EXPECT_NE(troop->rarity(), Rarity::Legendary);
    }
    Open(1);
    EXPECT_TRUE(Clickable(kNovice + "/btnFree"));
    Tap(kNovice + "/btnFree");
    WatchVideo();
    Settle();
    EXPECT_EQ(MainModel::freeCountSpecialChest, 1);
    EXPECT_FALSE(Clickable(kNovice + "/btnFree")) << "the day's free opening is used";
}

}  // namespace
}  // namespace korvane
