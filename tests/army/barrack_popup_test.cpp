/*
 * Plays the barrack popup on top of the shared popup fixture: its cards, merge marks, deploying,
 * merging all and the first-time tutorial. A test fills the barrack, opens the popup, taps cards
 * and buttons, then compares the cards with the model and with the hub events collected here. A
 * deploy is a round trip: the popup hides and announces the troop with its barrack index, and the
 * test answers as the camp would, which brings the popup back.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "army/item_unit_info.h"
#include "army/popup_barrack.h"
#include "army_popup_world.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/log.h"

namespace korvane::testing {
namespace {

const std::string kBarrack = std::string(ArmyPopupWorld::kPopups) + "/Barrack";
const std::string kCards = kBarrack + "/content/troops/list/Content";
const std::string kDeploy = kBarrack + "/content/btnDeploy";
const std::string kMerge = kBarrack + "/content/btnMerge";
const std::string kClose = kBarrack + "/content/btnClose";
const std::string kListMask = kBarrack + "/content/troops/mask-tutorial";

std::string Card(int index) { return kCards + "/card-" + std::to_string(index); }

class BarrackPopupTest : public ArmyPopupWorld {
protected:
    void SetUp() override {
        ArmyPopupWorld::SetUp();
        MainModel::isUnlockBarrack = true;
        MainModel::isFirstTimeOpenBarrack = false;
        // Subscribed under the base fixture's hub_, whose tear-down also drops these. The text and
        // index are kept, not the pointer, so results compare by value.
        MainController::onDeployUnit.Subscribe(hub_, [this](UnitGroupInfo* troop, int index) {
            deployed_.emplace_back(troop ? troop->ToString() : "", index);
        });
        MainController::onCancelDeployUnit.Subscribe(hub_, [this] { ++cancels_; });
        MainController::onMergeAllBarrack.Subscribe(hub_, [this] { ++mergeAlls_; });
    }

    static void SetBarrack(std::initializer_list<const char*> troops) {
        MainModel::barrackData.clear();
        for (const char* troop : troops) MainModel::barrackData.push_back(Troop(troop));
    }
    PopupBarrack& Popup() { return ComponentAt<PopupBarrack>(kBarrack); }
    std::vector<std::string> CardTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Popup().nItems(); ++i) texts.push_back(Popup().Item(i)->data->ToString());
        return texts;
    }
    std::vector<bool> Notices() {
        std::vector<bool> marks;
        for (int i = 0; i < Popup().nItems(); ++i) marks.push_back(Popup().Item(i)->IsNoticeShown());
        return marks;
    }
    void Close() {
        MainController::ClosePopup(PopupType::Barrack);
        driver_.StepSeconds(0.5);
    }
    // What the camp does when a slot is touched in the deploy view.
    void PlaceDeployedIn(int campIndex) {
        ASSERT_FALSE(deployed_.empty());
        // The newest deploy supplies the troop and its index; the null pointer stands for an empty
        // camp slot, so nothing goes back to the barrack.
        const auto& [troop, index] = deployed_.back();
        MainController::SwapUnitBetweenCampAndBarrack(campIndex, nullptr, index, Troop(troop));
        driver_.StepFrames(1);
    }

    std::vector<std::pair<std::string, int>> deployed_;
    int cancels_ = 0;
    int mergeAlls_ = 0;
};

// One barrack with the marks expected card by card; campExtras are pairs of slot and troop added
// to the new player's camp.
struct ListCase {
    std::vector<const char*> barrack;
    std::vector<std::pair<int, const char*>> campExtras;
    std::vector<bool> notices;
};

// A new player's camp holds SwordMan-1 in slots 0, 6 and 10.
TEST_F(BarrackPopupTest, CardsShowTheBarrackInOrderAndMarkTroopsThatCanMerge) {
    // A card is marked when an equal troop stands elsewhere in the barrack or in the camp: both
    // Archer-3 mark each other, and a lone SwordMan-1 finds its match in the camp. The two
    // Viking-10 stay unmarked, so an equal troop is not enough at level 10.
    const ListCase cases[] = {
        {{"Archer-3", "SwordMan-2", "Archer-3", "Viking-10"}, {}, {true, false, true, false}},
        {{"SwordMan-1", "Archer-2"}, {}, {true, false}},
        {{"Viking-10", "Viking-10", "Archer-3"}, {{1, "Archer-3"}}, {false, false, true}},
        {{}, {}, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.barrack));
        MainModel::barrackData.clear();
        for (const char* troop : c.barrack) MainModel::barrackData.push_back(Troop(troop));
        for (const auto& [slot, troop] : c.campExtras)
            MainModel::campData[static_cast<std::size_t>(slot)] = Troop(troop);
        Open(PopupType::Barrack);
        EXPECT_EQ(CardTexts(), Texts(MainModel::barrackData));
        EXPECT_EQ(Notices(), c.notices);
        // Four is the longest list, so the shorter cases after it also check that cards left from
        // before are hidden.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(Card(i)), i < static_cast<int>(c.barrack.size())) << i;
        EXPECT_FALSE(Shown(kCards + "/ItemUnitInfo")) << "the row template stays hidden";
        EXPECT_EQ(Shown(kBarrack + "/content/troops/textEmpty"), c.barrack.empty());
        EXPECT_EQ(Popup().ItemSelected(), nullptr);
        Close();
        // The camp outlives the case, so the added troops are taken out again before the next.
        for (const auto& [slot, troop] : c.campExtras) MainModel::campData[static_cast<std::size_t>(slot)] = nullptr;
    }
}

TEST_F(BarrackPopupTest, DeployingTakesExactlyTheSelectedEntryAndTheRebuiltPopupComesBack) {
    SetBarrack({"Archer-3", "Archer-3", "SwordMan-2"});
    Open(PopupType::Barrack);
    Tap(kDeploy);
    EXPECT_TRUE(deployed_.empty()) << "nothing selected";
    EXPECT_TRUE(Shown(kBarrack));

    // Selecting is exclusive: the second tap drops the first card.
    Tap(Card(0));
    Tap(Card(1));
    EXPECT_FALSE(Popup().Item(0)->IsSelected());
    EXPECT_TRUE(Popup().Item(1)->IsSelected());
    Tap(kDeploy);
    ASSERT_EQ(deployed_.size(), 1u);
    // Both Archer-3 read the same, so only the index tells that the second one was taken.
    EXPECT_EQ(deployed_[0], std::make_pair(std::string("Archer-3"), 1)) << "the hub tells the home scene to deploy";
    EXPECT_FALSE(Shown(kBarrack));

    // Slot 1 is empty in a new camp. The troop moves there, leaves one Archer-3 in the barrack and
    // gives that one a partner to merge with.
    PlaceDeployedIn(1);
    EXPECT_TRUE(Shown(kBarrack));
    EXPECT_EQ(Texts(MainModel::barrackData), (std::vector<std::string>{"Archer-3", "SwordMan-2"}));
    EXPECT_EQ(CardTexts(), Texts(MainModel::barrackData));
    EXPECT_EQ(Texts(MainModel::campData)[1], "Archer-3");
    EXPECT_EQ(Notices(), (std::vector<bool>{true, false})) << "the Archer now has its partner in the camp";
    EXPECT_EQ(Popup().ItemSelected(), nullptr);
}

TEST_F(BarrackPopupTest, CancellingTheDeployBringsBackTheSameCardsWithNothingSelected) {
    SetBarrack({"Archer-3", "SwordMan-2"});
    Open(PopupType::Barrack);
    Tap(Card(1));
    Tap(kDeploy);
    ASSERT_FALSE(Shown(kBarrack));
    // Deploying takes nothing out of the barrack until the camp places the troop, so a cancel
    // leaves the model and the cards as they were.
    Popup().CancelDeployOnClick();
    driver_.StepFrames(1);
    EXPECT_TRUE(Shown(kBarrack));
    EXPECT_EQ(cancels_, 1);
    EXPECT_EQ(CardTexts(), (std::vector<std::string>{"Archer-3", "SwordMan-2"}));
    EXPECT_EQ(Popup().ItemSelected(), nullptr);
    EXPECT_FALSE(Popup().Item(1)->IsSelected());
    EXPECT_EQ(Texts(MainModel::barrackData), (std::vector<std::string>{"Archer-3", "SwordMan-2"}));
}

TEST_F(BarrackPopupTest, MergeAllMergesPairsRebuildsTheCardsAndAnnouncesNewLevels) {
    SetBarrack({"Archer-3", "Archer-3", "Archer-3"});
    Open(PopupType::Barrack);
    Tap(kMerge);
    // Of three Archer-3, two make an Archer-4; the third has no partner and stays, behind the new
    // one.
    EXPECT_EQ(Texts(MainModel::barrackData), (std::vector<std::string>{"Archer-4", "Archer-3"}));
    EXPECT_EQ(CardTexts(), Texts(MainModel::barrackData));
    EXPECT_FALSE(Shown(Card(2)));
    EXPECT_EQ(Notices(), (std::vector<bool>{false, false})) << "no other Archer-3 in the camp";
    EXPECT_EQ(mergeAlls_, 1);
    EXPECT_EQ(Counted(GameConstant::MISSION_KEY_MERGE), 1);
    EXPECT_EQ(opened_.back(), PopupType::UnlockUnit) << "Archer-4 is new";

    Tap(kMerge);
    EXPECT_EQ(mergeAlls_, 1) << "nothing left to merge";
    EXPECT_EQ(Texts(MainModel::barrackData), (std::vector<std::string>{"Archer-4", "Archer-3"}));
}

// The two actions look and act available only when they would do something.
TEST_F(BarrackPopupTest, MergeAllAndDeployTakeATapOnlyWhenTheyHaveSomethingToDo) {
    // The last case separates its pair with an Orc, so equal troops need not be neighbours to
    // count.
    const struct {
        std::initializer_list<const char*> barrack;
        bool merge;
    } cases[] = {{{}, false}, {{"Archer-3", "Orc-2"}, false}, {{"Archer-3", "Orc-2", "Archer-3"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barrack.size());
        SetBarrack(c.barrack);
        Open(PopupType::Barrack);
        EXPECT_EQ(Usable(kMerge), c.merge);
        EXPECT_FALSE(Usable(kDeploy)) << "no troop selected";
        if (c.barrack.size() > 0) {
            Tap(Card(0));
            EXPECT_TRUE(Usable(kDeploy));
        }
        Close();
    }
}

TEST_F(BarrackPopupTest, TheFirstOpeningPointsAtACardThenAtDeploy) {
    MainModel::isFirstTimeOpenBarrack = true;
    SetBarrack({"SwordMan-2", "Archer-1"});
    Open(PopupType::Barrack);
    EXPECT_FALSE(MainModel::isFirstTimeOpenBarrack) << "the tutorial runs once";
    EXPECT_EQ(Popup().TutorialStep(), 1);
    EXPECT_TRUE(Shown(kListMask));
    EXPECT_TRUE(Shown(Card(0) + "/tutorial"));
    for (const std::string& off : {kDeploy, kMerge, kClose}) EXPECT_FALSE(Usable(off)) << off;

    // The pointer is on card 0, yet tapping card 1 also moves the tutorial on.
    Tap(Card(1));
    EXPECT_EQ(Popup().TutorialStep(), 2);
    EXPECT_FALSE(Shown(kListMask));
    EXPECT_FALSE(Shown(Card(0) + "/tutorial"));
    EXPECT_TRUE(Shown(kDeploy + "/mask-tutorial"));
    EXPECT_TRUE(Shown(kDeploy + "/tutorial"));
    EXPECT_TRUE(Usable(kDeploy));
    EXPECT_FALSE(Usable(kMerge));
    EXPECT_FALSE(Usable(kClose));
    // Reached through the popup and not by its list path, since step 2 moves the card out of the
    // list; the reference is used again below to see it return.
    GameObject& lifted = Popup().Item(1)->Object();
    EXPECT_EQ(lifted.Parent(), world_.Find(kBarrack + "/content/onMask")) << "drawn above the mask";
    EXPECT_FALSE(Usable(kBarrack + "/content/onMask/card-1"));
    EXPECT_FALSE(Usable(Card(0)));
    GameObject& deploy = *world_.Find(kDeploy);
    // A later sibling is drawn over an earlier one, so the button is raised above the troop list
    // for this step; the comparison after the deploy shows it put back.
    EXPECT_GT(deploy.SiblingIndex(), world_.Find(kBarrack + "/content/troops")->SiblingIndex());

    Tap(kDeploy);
    EXPECT_EQ(Popup().TutorialStep(), 0);
    ASSERT_EQ(deployed_.size(), 1u);
    EXPECT_EQ(deployed_[0], std::make_pair(std::string("Archer-1"), 1));
    EXPECT_EQ(lifted.Parent(), world_.Find(kCards));
    PlaceDeployedIn(1);
    EXPECT_TRUE(Shown(kBarrack));
    for (const std::string& on : {kClose, Card(0)}) EXPECT_TRUE(Usable(on)) << on;
    EXPECT_FALSE(Usable(kDeploy)) << "nothing is selected after the deploy";
    // Compared with the model, because the end of the tutorial gives the button back its usual
    // rule: usable when there is something to merge.
    EXPECT_EQ(Usable(kMerge), MainModel::IsCanMergeBarrack());
    EXPECT_FALSE(Shown(kDeploy + "/mask-tutorial"));
    EXPECT_LT(deploy.SiblingIndex(), world_.Find(kBarrack + "/content/troops")->SiblingIndex());

    LogCapture log;
    // Steps outside the tutorial log one line each and change neither the step nor the close
    // button.
    Popup().PlayTutorial(3);
    Popup().StopTutorial(0);
    EXPECT_EQ(log.LineCount(), 2);
    EXPECT_TRUE(log.Contains("Tutorial step is invalid"));
    EXPECT_EQ(Popup().TutorialStep(), 0);
    EXPECT_TRUE(Usable(kClose));
}

}  // namespace
}  // namespace korvane::testing
