/*
 * Runs a visit to nine closed chests that are opened with keys, three at a time. OnEnable refills
 * the keys, rolls the best prize, stands its figure in the reward box and deals the shuffled
 * contents. ItemOnClick spends a key for each chest opened and, once none are left, shows the way
 * out and, while chests remain, the offer of free keys. _nKeys drives these rules and is written
 * to the profile after each opening, while _keyCount is only its display.
 */
#include "economy/popup_treasure.h"

#include <memory>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/triple_key.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "economy/item_chest.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"
#include "screens/popup_effect.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

enum class ChestKind { Gold, Diamond, BestPrize };

}  // namespace

void PopupTreasure::Awake() {
    // Each handler captures its own index, which is also the chest's place in the list DealChests
    // returns.
    for (int i = 0; i < kChests; ++i)
        if (ItemChest* chest = Chest(i))
            if (Button* button = chest->ChestButton()) button->onClick.Subscribe(buttons_, [this, i] { ItemOnClick(i); });
    if (Button* back = _btnBack.Get()) back->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
    if (Button* keys = _btnFreeKeys.Get()) keys->onClick.Subscribe(buttons_, [this] { GetFreeKeysOnClick(); });
    MainController::onGetFreeKeys.Subscribe(hub_, [this] { OnFreeKeys(); });
    MainController::onTreasureHitBestPrize.Subscribe(hub_, [this] { OnBestPrizeFound(); });
}

void PopupTreasure::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

ItemChest* PopupTreasure::Chest(int index) const {
    GameObject* chest = index >= 0 ? _items[static_cast<std::size_t>(index)] : nullptr;
    return chest ? chest->GetComponent<ItemChest>() : nullptr;
}

void PopupTreasure::OnEnable() {
    _nKeys = kKeys;
    _nChestOpened = 0;
    if (TripleKey* keys = _keyCount.Get()) keys->Refill();
    // Both buttons stay hidden while keys are left, so the visit's own exit appears only after the
    // third chest.
    _btnBack.SetActive(false);
    _btnFreeKeys.SetActive(false);
    _textBestPrize.SetActive(true);
    _effectBestPrize.SetActive(false);
    SetUpChests();
}

// Leaving, however it happens, drops the keys.
void PopupTreasure::OnDisable() { MainModel::SetKeyCount(0); }

RewardConfig PopupTreasure::RollBestPrize() {
    // Always a Rare troop of level 2, of a class the player has if there is one.
    RewardConfig prize("troop", {0.0f, 1.0f, 0.0f, 0.0f},
                       std::make_shared<const RandomTroop::LevelProbs>(RandomTroop::LevelProbs{{}, {0.0f, 1.0f}}));
    // Generated once, ahead of the dealing, so the figure on show and the prize in the chest come
    // from the same roll.
    prize.randomTroop->Generate(false, true);
    return prize;
}

std::vector<RewardConfig> PopupTreasure::DealChests(const RewardConfig& bestPrize) {
    // The bag holds 6 + 2 + 1 = 9 entries, which must match kChests: with fewer, the last chests
    // would not be reset for the new visit.
    std::vector<ChestKind> bag(6, ChestKind::Gold);
    bag.insert(bag.end(), 2, ChestKind::Diamond);
    bag.push_back(ChestKind::BestPrize);
    Random& random = Random::Shared();
    std::vector<RewardConfig> chests;
    while (!bag.empty()) {
        // Drawing without putting back makes the shuffle: the first draw picks among 9 entries and
        // the last has only index 0, so the counts of each kind stay exact.
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(bag.size())));
        const ChestKind kind = bag[at];
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(at));
        switch (kind) {
            case ChestKind::Gold:
                // The upper bound is exclusive, so the factor is 1 to 5; a 3 makes "300-gold".
                chests.push_back(RewardConfig::ParseString(std::to_string(100 * random.Range(1, 6)) + "-gold"));
                break;
            case ChestKind::Diamond:
                // Here 5 to 10, with 11 excluded; a 7 makes "7-diamond".
                chests.push_back(RewardConfig::ParseString(std::to_string(random.Range(5, 11)) + "-diamond"));
                break;
            case ChestKind::BestPrize: chests.push_back(bestPrize); break;
        }
    }
    return chests;
}

void PopupTreasure::SetUpChests() {
    _bestPrize = RollBestPrize();
    ShowBestPrize();
    const std::vector<RewardConfig> chests = DealChests(_bestPrize);
    for (int i = 0; i < kChests && i < static_cast<int>(chests.size()); ++i)
        if (ItemChest* chest = Chest(i)) chest->Reset(chests[static_cast<std::size_t>(i)]);
}

void PopupTreasure::ShowBestPrize() {
    GameObject* box = _boxReward.Get();
    GameObject* keeper = box ? box->Find("troop") : nullptr;
    const UnitGroupInfo* troop = _bestPrize.unitInfo();
    // Without a troop the method leaves before clearing the box, so the figure already there
    // stays.
    if (!keeper || !troop) return;
    // The box is reused between visits, so the previous prize's figure goes before the new one
    // stands there.
    for (const auto& old : keeper->Children()) old->Destroy();
    UnitGroup::StandFigure(*keeper, *troop);
}

void PopupTreasure::ItemOnClick(int index) {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    ItemChest* chest = Chest(index);
    // A press without keys, or on a chest already opened, costs nothing and changes no count.
    if (_nKeys <= 0 || !chest || chest->IsOpened()) return;
    chest->Open();
    if (TripleKey* keys = _keyCount.Get()) keys->UseKey();
    --_nKeys;
    ++_nChestOpened;
    // A key used is gone from the profile too: a restart mid-visit brings no fresh keys.
    MainModel::SetKeyCount(_nKeys);
    if (_nKeys > 0) return;
    _btnBack.SetActive(true);
    // After the first three keys 3 of 9 chests are open, so free keys are offered; after the ninth
    // only the back button appears.
    if (_nChestOpened < kChests) {
        _btnFreeKeys.SetActive(true);
        _textBestPrize.SetActive(false);
    }
}

void PopupTreasure::GetFreeKeysOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_GET_FREE_KEYS);
    TrackingManager::GetFreeKeys();
}

void PopupTreasure::OnFreeKeys() {
    // The subscription lasts from Awake to OnDestroy, so the event can arrive while the popup is
    // hidden; it must not refill keys then.
    if (!Object().ActiveInHierarchy()) return;
    // Only the keys are refilled. _nChestOpened keeps counting, so two refills, 3 + 3 + 3, reach
    // all nine chests.
    _nKeys = kKeys;
    if (TripleKey* keys = _keyCount.Get()) keys->Refill();
    _btnBack.SetActive(false);
    _btnFreeKeys.SetActive(false);
    _textBestPrize.SetActive(true);
}

void PopupTreasure::OnBestPrizeFound() {
    GameObject* box = _boxReward.Get();
    // Only children with a UnitGroup are set moving, and a missing box or keeper skips this step
    // but not the effect below.
    if (GameObject* keeper = box ? box->Find("troop") : nullptr)
        for (const auto& figure : keeper->Children())
            if (auto* group = figure->GetComponent<UnitGroup>()) group->AutoAnimate();
    ShowEffect(_effectBestPrize.Ref());
}

void PopupTreasure::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Treasure);
    MainModel::SetKeyCount(0);
}

}  // namespace korvane
