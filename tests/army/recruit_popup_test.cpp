/*
 * Plays the recruit popup as a player would: opens it, taps its buttons and steps the clock, then
 * compares the screen with MainModel and the reported events. A purchase or a finished video
 * places a troop, then a result panel inside the popup reveals it and may offer another pack. The
 * clock matters throughout, because the panel's buttons appear only after the reveal and a free
 * pack waits for its video to be closed. Troops are random except the very first, so later tests
 * check level, rarity and place instead of a name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/popup_recruit_camp.h"
#include "army/recruit_result.h"
#include "army/unit_pack.h"
#include "army_popup_world.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/ad_network.h"

namespace korvane::testing {
namespace {

const std::string kRecruit = std::string(ArmyPopupWorld::kPopups) + "/RecruitCamp";
const std::string kCommon = ArmyPopupWorld::Path("RecruitCamp", "content/packs/packCommon");
const std::string kRare = ArmyPopupWorld::Path("RecruitCamp", "content/packs/packRare");
const std::string kRecruitClose = ArmyPopupWorld::Path("RecruitCamp", "content/btnClose");
// The panel sits inside the popup, so dismissing it returns to the packs, and its buttons share
// the uiBottom parent that stays hidden during the reveal.
const std::string kResult = ArmyPopupWorld::Path("RecruitCamp", "content/RecruitResult");
const std::string kAgain = kResult + "/uiBottom/btnBuy";
const std::string kResultVideo = kResult + "/uiBottom/btnWatchAds";
const std::string kNo = kResult + "/uiBottom/btnNo";
const std::string kAsk = kResult + "/uiBottom/textAsk";
// The reveal has shown the buttons by then.
constexpr double kRevealSeconds = 1.0;

class RecruitPopupTest : public ArmyPopupWorld {
protected:
    void SetUp() override {
        ArmyPopupWorld::SetUp();
        // Below level 15 the rare pack is locked, so tests that use it raise the level themselves.
        MainModel::level = 2;
        // Turns off the buy-pack tutorial and the fixed first Archer; tests about the first
        // purchase switch it back on.
        MainModel::isFirstTimeOpenUnitPack = false;
    }

    UnitPack& PackAt(const std::string& path) { return ComponentAt<UnitPack>(path); }
    RecruitResult& Result() { return ComponentAt<RecruitResult>(kResult); }
    void Close() {
        // Closes through the controller, so it does not depend on the popup's own close button
        // being usable. The half second gives the closing time to run.
        MainController::ClosePopup(PopupType::RecruitCamp);
        driver_.StepSeconds(0.5);
    }
    // The button's x shows the layout: 0 when it stands alone, kNoButtonBesideX when another
    // button is next to it.
    float NoButtonX() { return ComponentAt<RectTransform>(kNo).anchoredPosition.x; }
};

// One row sets level and gold and lists what a single pack must then show. The pack is a pointer
// to one of the path constants above.
struct PackLook {
    const char* name;
    const std::string* pack;
    int level;
    int gold;
    UnitPackState state;
    bool buyShown;
    bool buyUsable;
    bool videoShown;
    const char* lock;  // the lock label, or null when it is hidden
};

// The rows sit on the edges of the rules: 2000 gold buys a common pack and 1999 does not, level 15
// opens the rare pack and 14 does not. The level is decided before the money, as 99999 gold at
// level 14 still gives Lock.
TEST_F(RecruitPopupTest, EachPackShowsWhatThePlayerCanDoWithIt) {
    const PackLook looks[] = {
        {"common, affordable", &kCommon, 2, 2000, UnitPackState::EnoughMoney, true, true, false, nullptr},
        {"common, short: the video", &kCommon, 2, 1999, UnitPackState::WatchAds, false, false, true, nullptr},
        {"rare, short: no video", &kRare, 15, 4999, UnitPackState::LackMoney, true, false, false, nullptr},
        {"rare, below its level", &kRare, 14, 99999, UnitPackState::Lock, false, false, false, "REQ. LEVEL 15"},
        {"rare, affordable", &kRare, 15, 5000, UnitPackState::EnoughMoney, true, true, false, nullptr},
    };
    for (const PackLook& look : looks) {
        SCOPED_TRACE(look.name);
        // Set while the popup is closed, so every row is judged on a fresh opening.
        MainModel::level = look.level;
        MainModel::totalGold = look.gold;
        Open(PopupType::RecruitCamp);
        const std::string& pack = *look.pack;
        EXPECT_EQ(PackAt(pack).state(), look.state);
        EXPECT_EQ(Shown(pack + "/btnBuy"), look.buyShown);
        EXPECT_EQ(Usable(pack + "/btnBuy"), look.buyUsable);
        EXPECT_EQ(Shown(pack + "/btnWatchAds"), look.videoShown);
        EXPECT_EQ(Shown(pack + "/textLock"), look.lock != nullptr);
        if (look.lock) {
            EXPECT_EQ(Label(pack + "/textLock"), look.lock);
        }
        if (look.buyShown) {
            EXPECT_EQ(Label(pack + "/btnBuy/textPrice"), std::to_string(PackAt(pack).price()));
            const char* sprite = look.buyUsable ? "ui/button-green" : "ui/button-disabled";
            EXPECT_EQ(ComponentAt<Image>(pack + "/btnBuy").sprite, sprite)
                << "a pack the player cannot pay for is shown disabled, not refused";
        }
        Close();
    }
    // The label check above compares with price() itself and would accept any amount; these two
    // lines pin the actual prices.
    EXPECT_EQ(PackAt(kCommon).price(), 2000);
    EXPECT_EQ(PackAt(kRare).price(), 5000);
}

// 2500 gold minus 2000 leaves 500, which is too little for a second pack, so the panel offers the
// video instead of another purchase.
TEST_F(RecruitPopupTest, TheFirstCommonPackSpendsItsPricePlacesAnArcherAndIsReported) {
    MainModel::isFirstTimeOpenUnitPack = true;
    MainModel::totalGold = 2500;
    Open(PopupType::RecruitCamp);
    EXPECT_FALSE(Usable(kRecruitClose)) << "the buy-pack tutorial keeps the popup open";

    Tap(kCommon + "/btnBuy");
    EXPECT_EQ(MainModel::totalGold, 500);
    EXPECT_EQ(Texts(MainModel::campData)[1], "Archer-1") << "the first free active slot; the first pack is an Archer";
    EXPECT_FALSE(MainModel::isFirstTimeOpenUnitPack);
    EXPECT_TRUE(Usable(kRecruitClose));
    EXPECT_TRUE(Shown(kResult));
    EXPECT_EQ(Result().Troop(), Troop("Archer-1"));
    EXPECT_EQ(Counted(GameConstant::MISSION_KEY_RECRUIT), 1);
    // The order counts: the purchase is reported before the opening.
    const std::vector<std::string> reported = {"BUY_UNIT_PACK_COMMON", "OPEN_UNIT_PACK_COMMON"};
    EXPECT_EQ(Events(), reported);
    EXPECT_EQ(analytics_.Sends().size() + attribution_.Sends().size(), 4u) << "both events to both services";

    EXPECT_FALSE(Shown(kResult + "/uiBottom")) << "the buttons wait for the reveal";
    driver_.StepSeconds(kRevealSeconds);
    EXPECT_TRUE(Shown(kResult + "/light"));
    EXPECT_TRUE(Shown(kResultVideo)) << "500 gold is short of another pack; its free opening is unused";
    EXPECT_FALSE(Shown(kAgain));
    EXPECT_EQ(Label(kNo), "Nope");
    // The video button is shown, so this one moves aside to make room.
    EXPECT_FLOAT_EQ(NoButtonX(), RecruitResult::kNoButtonBesideX);
    EXPECT_TRUE(Shown(kAsk));

    Tap(kNo);
    EXPECT_FALSE(Shown(kResult));
    EXPECT_TRUE(Shown(kRecruit)) << "the popup stays";
    // The Archer's announcement has waited through the whole purchase; closing the popup is what
    // releases it.
    Close();
    EXPECT_EQ(opened_.back(), PopupType::UnlockUnit) << "closing the popup announces the new Archer";
}

// Level 15 unlocks both packs, so money is the one thing missing: 1999 gold is short of 2000 and
// of 5000.
TEST_F(RecruitPopupTest, WithoutEnoughGoldNothingIsBought) {
    MainModel::level = 15;
    MainModel::totalGold = GameConstant::PRICE_UNIT_PACK_COMMON - 1;
    const std::vector<std::string> campBefore = Texts(MainModel::campData);
    Open(PopupType::RecruitCamp);
    ASSERT_TRUE(Shown(kRare + "/btnBuy"));
    Tap(kRare + "/btnBuy");
    // Calls the handlers directly, past the hidden or disabled buttons, to show that the purchase
    // itself checks the gold.
    PackAt(kCommon).BuyOnClick();
    PackAt(kRare).BuyOnClick();
    EXPECT_EQ(MainModel::totalGold, GameConstant::PRICE_UNIT_PACK_COMMON - 1);
    EXPECT_EQ(Texts(MainModel::campData), campBefore);
    EXPECT_FALSE(Shown(kResult));
    EXPECT_TRUE(analytics_.Sends().empty());
}

// Three attempts compete for gold that covers one pack: two fingers on the same button and a
// direct call. A second purchase would show as a changed total, a troop in slot 2 or extra
// reports.
TEST_F(RecruitPopupTest, TwoFingersOnBuyWithJustEnoughGoldBuyOnce) {
    MainModel::totalGold = GameConstant::PRICE_UNIT_PACK_COMMON;
    Open(PopupType::RecruitCamp);
    GameObject* buy = world_.Find(kCommon + "/btnBuy");
    ASSERT_NE(buy, nullptr);
    driver_.Press(0, buy);
    driver_.Press(1, buy);
    driver_.StepFrames(1);
    driver_.Release(0, buy);
    driver_.Release(1, buy);
    PackAt(kCommon).BuyOnClick();
    driver_.StepFrames(1);

    EXPECT_EQ(MainModel::totalGold, 0);
    const std::vector<std::string> camp = Texts(MainModel::campData);
    EXPECT_NE(camp[1], "");
    EXPECT_EQ(camp[2], "") << "one troop only";
    // One purchase sends two events to each service, the buying and the opening.
    EXPECT_EQ(analytics_.Sends().size(), 2u);
    EXPECT_EQ(RecruitResult::nTimeOpenPack, 1);
}

TEST_F(RecruitPopupTest, AFreePackOpensOnlyWhenTheVideoClosesAfterItsReward) {
    MainModel::totalGold = 0;
    Open(PopupType::RecruitCamp);
    Tap(kCommon + "/btnWatchAds");
    // Both events are reported on the tap, before the video has even appeared.
    const std::vector<std::string> reported = {"WATCH_AD_GET_FREE_PACK_COMMON", "OPEN_UNIT_PACK_COMMON"};
    EXPECT_EQ(Events(), reported);
    driver_.StepSeconds(0.2);
    ASSERT_TRUE(Shown("AdVideo"));
    // Runs past the end of the video, so the reward has been earned, but the video stays on screen
    // until its close button is tapped.
    driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    EXPECT_EQ(Texts(MainModel::campData)[1], "") << "the reward is reported but the video is still open";
    EXPECT_FALSE(Shown(kResult));

    Tap("AdVideo/btnClose");
    driver_.StepSeconds(0.2);
    EXPECT_NE(Texts(MainModel::campData)[1], "");
    EXPECT_TRUE(Shown(kResult));
    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_EQ(Counted(GameConstant::MISSION_KEY_RECRUIT), 1);
    // With 0 gold this pack showed the video button before; now it falls back to the disabled
    // price.
    EXPECT_EQ(PackAt(kCommon).state(), UnitPackState::LackMoney) << "the free opening is used";
    EXPECT_TRUE(Shown(kCommon + "/btnBuy"));
    EXPECT_FALSE(Shown(kCommon + "/btnWatchAds"));

    driver_.StepSeconds(kRevealSeconds);
    // Neither another purchase nor a video can be offered, so the remaining button changes its
    // label and moves to the centre.
    EXPECT_EQ(Label(kNo), "Continue");
    EXPECT_FLOAT_EQ(NoButtonX(), 0.0f);
    EXPECT_FALSE(Shown(kAgain));
    EXPECT_FALSE(Shown(kResultVideo));
    EXPECT_FALSE(Shown(kAsk));

    Tap(kNo);
    Close();
    Open(PopupType::RecruitCamp);
    EXPECT_TRUE(Shown(kCommon + "/btnWatchAds")) << "every opening of the popup offers the video again";
}

// The first troop in the barrack unlocks it and opens the feature popup; the second purchase must
// not open it again.
TEST_F(RecruitPopupTest, AFullCampSendsTheTroopToTheBarrackAndAnnouncesItOnce) {
    for (int slot : {1, 2, 5, 7, 11, 12}) MainModel::campData[static_cast<std::size_t>(slot)] = Troop("Pikeman-1");
    // Locked and empty on purpose, so that the first purchase is the one that unlocks the barrack.
    MainModel::isUnlockBarrack = false;
    MainModel::barrackData.clear();
    // 4000 gold pays for exactly two common packs, the second bought from the result panel.
    MainModel::totalGold = 2 * GameConstant::PRICE_UNIT_PACK_COMMON;
    const std::vector<std::string> campBefore = Texts(MainModel::campData);
    Open(PopupType::RecruitCamp);

    Tap(kCommon + "/btnBuy");
    ASSERT_EQ(MainModel::barrackData.size(), 1u);
    EXPECT_EQ(MainModel::barrackData[0], Result().Troop());
    EXPECT_EQ(Texts(MainModel::campData), campBefore) << "no inactive slot is used";
    EXPECT_TRUE(MainModel::isUnlockBarrack);
    EXPECT_EQ(MainModel::featureUnlockId, -1);
    EXPECT_EQ(std::count(opened_.begin(), opened_.end(), PopupType::UnlockFeature), 1);

    driver_.StepSeconds(kRevealSeconds);
    ASSERT_TRUE(Usable(kAgain)) << "2000 gold left buys one more";
    EXPECT_EQ(Label(kAgain), "2000");
    Tap(kAgain);
    EXPECT_EQ(MainModel::totalGold, 0);
    ASSERT_EQ(MainModel::barrackData.size(), 2u);
    EXPECT_EQ(MainModel::barrackData[1], Result().Troop()) << "the panel shows the new troop";
    EXPECT_EQ(std::count(opened_.begin(), opened_.end(), PopupType::UnlockFeature), 1);
}

// Nine rare and nine common packs are bought. The first gives Archer-1 although it is rare; the
// other eight rare ones give level 2 troops of at most Rare rarity.
TEST_F(RecruitPopupTest, TheFirstPackIsAnArcherThenRarePacksGiveLevelTwoAndCommonPacksLevelOne) {
    MainModel::level = 15;
    MainModel::totalGold = 1000000;
    MainModel::isFirstTimeOpenUnitPack = true;
    constexpr int kBuys = 9;
    Open(PopupType::RecruitCamp);
    Tap(kRare + "/btnBuy");
    EXPECT_EQ(Result().Troop(), Troop("Archer-1")) << "whatever the pack";
    // Starts at 1 because the first rare pack is already bought; the rest are bought from the
    // result panel, whose button needs the reveal to finish.
    for (int i = 1; i < kBuys; ++i) {
        driver_.StepSeconds(kRevealSeconds);
        Tap(kAgain);
        ASSERT_NE(Result().Troop(), nullptr);
        EXPECT_EQ(Result().Troop()->level, 2) << Result().Troop()->ToString();
        EXPECT_LE(static_cast<int>(Result().Troop()->rarity()), static_cast<int>(Rarity::Rare));
    }
    driver_.StepSeconds(kRevealSeconds);
    Tap(kNo);
    for (int i = 0; i < kBuys; ++i) {
        Tap(kCommon + "/btnBuy");
        EXPECT_EQ(Result().Troop()->level, 1) << Result().Troop()->ToString();
        driver_.StepSeconds(kRevealSeconds);
        // Dismisses the panel so that the next round can tap the pack behind it.
        Tap(kNo);
    }
    EXPECT_EQ(RecruitResult::nTimeOpenPack, 2 * kBuys);
    constexpr int kBothPrices = GameConstant::PRICE_UNIT_PACK_COMMON + GameConstant::PRICE_UNIT_PACK_RARE;
    // 9 * (2000 + 5000) = 63000, which leaves 937000.
    EXPECT_EQ(MainModel::totalGold, 1000000 - kBuys * kBothPrices);
    // Empty slots are null pointers, so returning the pointer as the condition counts the occupied
    // ones.
    const auto inCamp = std::count_if(MainModel::campData.begin(), MainModel::campData.end(), [](auto* t) { return t; });
    // 3 + 18 = 21 troops: nine fill the active camp slots and the other twelve are in the barrack,
    // so no purchase was lost when the camp ran full.
    EXPECT_EQ(inCamp + static_cast<long>(MainModel::barrackData.size()), 3 + 2 * kBuys) << "three troops to start with";
}

}  // namespace
}  // namespace korvane::testing
