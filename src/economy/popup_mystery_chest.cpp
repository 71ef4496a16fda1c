/*
 * Offers one randomly picked chest for a rewarded video and shows its best reward. OnEnable picks
 * the chest and rolls what it pays before any button is pressed, and OpenOnClick hands that same
 * roll to AdsManager, so pressing again does not roll again. After OnEnable, _data and _reward are
 * either both set or both null, and the open button starts no video while they are null. The
 * static isShowFirstTime stays true until the popup is first disabled, which marks the videos
 * started during that first showing.
 */
#include "economy/popup_mystery_chest.h"

#include <string>

#include "army/item_unit_info.h"
#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/sprite_sets.h"
#include "data/string_extensions.h"
#include "economy/reward_picture.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

bool PopupMysteryChest::isShowFirstTime = true;

bool PopupMysteryChest::CanOffer() {
    if (!MainModel::listChestConfig.chestConfigs.empty()) return true;
    Log::Error(std::string(LogMarker::Designer) + " config-chest holds no chest; the mystery chest is not offered");
    return false;
}

RewardConfig PopupMysteryChest::RollReward(const ChestConfig& chest) {
    const int n = chest.nRewards();
    // The upper bound is exclusive: with n = 5, r runs from 0 to 4, where 4 pays the best reward
    // and 0 to 3 index commonRewards. That list must therefore hold at least nRewards() - 1
    // entries.
    const int r = Random::Shared().Range(0, n);
    // The chest's record is shared by every chest shown: pay a copy with its own roll.
    if (r == n - 1) return chest.bestReward.Copy();
    return RewardConfig::ParseString(chest.commonRewards[static_cast<std::size_t>(r)]);
}

void PopupMysteryChest::Awake() {
    if (Button* open = _btnOpen.Get()) open->onClick.Subscribe(buttons_, [this] { OpenOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupMysteryChest::OnDestroy() { buttons_.Clear(); }

void PopupMysteryChest::OnEnable() {
    const auto& chests = MainModel::listChestConfig.chestConfigs;
    // Cleared before the empty check, so an opening that finds no chest leaves nothing from the
    // previous one for OpenOnClick to pay.
    _data = nullptr;
    _reward.reset();
    if (chests.empty()) {  // opened without asking CanOffer
        MainController::ClosePopup(PopupType::MysteryChest);
        return;
    }
    _data = &chests[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(chests.size())))];
    _reward = std::make_shared<RewardConfig>(RollReward(*_data));
    ShowBestReward();
}

void PopupMysteryChest::OnDisable() { isShowFirstTime = false; }

void PopupMysteryChest::ShowBestReward() {
    // The same objects serve every opening, so all four pictures are hidden before the one
    // matching this chest's best reward is lit. _data must be set by now.
    _bestRewardTroop.SetActive(false);
    _bestRewardCard.SetActive(false);
    for (const PartObject* part : {&_bestRewardGold, &_bestRewardDiamond}) part->SetActive(false);
    const RewardConfig& best = _data->bestReward;
    const auto showAmount = [](const PartObject& part, int amount) {
        part.SetActive(true);
        if (GameObject* object = part.Get())
            if (GameObject* count = object->Find("count"))
                if (auto* label = count->GetComponent<Text>())
                    label->SetValue("x" + StringExtensions::FormatBigNumber(std::to_string(amount)));
    };
    switch (best.type()) {
        case RewardType::Gold: showAmount(_bestRewardGold, best.gold); break;
        case RewardType::Diamond: showAmount(_bestRewardDiamond, best.diamond); break;
        case RewardType::Troop:
            if (UnitGroupInfo* troop = best.unitInfo()) {
                _bestRewardTroop.SetActive(true);
                if (ItemUnitInfo* card = _bestRewardTroop.Get()) card->Init(troop);
            } else {
                Log::Error("===NOTE FOR DESIGNER=== JSON config-chest: value of troop is invalid");
            }
            break;
        case RewardType::RandomTroop:
            _bestRewardCard.SetActive(true);
            if (const Content* content = GetWorld().GetContent(); content && _bestRewardCard)
                _bestRewardCard->sprite = RewardPicture::CardOf(*best.randomTroop, RewardIconSource::Load(*content));
            break;
    }
}

void PopupMysteryChest::OpenOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!_data || !_reward) return;
    // The pointer is shared with the ads manager, so a later OnEnable that resets _reward does not
    // destroy a reward still held there.
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_MYSTERY_CHEST, _reward);
    TrackingManager::WatchAdsOpenMysteryChest(_data->id);
    // Sent in addition to the event above, not instead of it.
    if (isShowFirstTime) TrackingManager::WatchAdsOpenMysteryChestAppOpen(_data->id);
}

void PopupMysteryChest::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::MysteryChest);
}

}  // namespace korvane
