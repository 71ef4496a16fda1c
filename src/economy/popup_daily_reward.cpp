/*
 * Shows the seven reward days and pays out the current one. The attendance day is read from
 * MainModel at each opening and serves as a zero-based index into both the tiles and the reward
 * table. A claim updates its tile and button here, then hands the reward to MainController.
 */
#include "economy/popup_daily_reward.h"

#include <memory>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "economy/item_daily_reward.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {

// The table is built on the first call and returned by reference, so a change made by a caller
// stays for later calls.
std::array<RewardConfig, PopupDailyReward::kDays>& PopupDailyReward::rewards() {
    static std::array<RewardConfig, kDays> table = [] {
        // Day 7: Common a quarter of the time (level 3 or 4), Rare otherwise (level 2 or 3).
        auto levels = std::make_shared<const RandomTroop::LevelProbs>(
            RandomTroop::LevelProbs{{0.0f, 0.0f, 0.2f, 0.8f}, {0.0f, 0.3f, 0.7f}, {0.5f, 0.5f}});
        return std::array<RewardConfig, kDays>{
            RewardConfig::ParseString("2000-gold"),   RewardConfig::ParseString("Orc-1"),
            RewardConfig::ParseString("100-diamond"), RewardConfig::ParseString("10000-gold"),
            RewardConfig::ParseString("Ninja-1"),     RewardConfig::ParseString("200-diamond"),
            RewardConfig("troop", {0.25f, 0.75f, 0.0f, 0.0f}, std::move(levels))};
    }();
    return table;
}

void PopupDailyReward::Awake() {
    if (Button* claim = _btnClaim.Get()) claim->onClick.Subscribe(buttons_, [this] { ClaimOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
    // The reward on a tile is set once here; its state is set again at each opening by LoadItems.
    for (int day = 0; day < kDays; ++day)
        if (ItemDailyReward* item = Item(day)) item->Show(day + 1, rewards()[static_cast<std::size_t>(day)]);
}

void PopupDailyReward::OnEnable() {
    _currentRewardId = MainModel::attendanceDay;
    LoadItems();
    if (Button* claim = _btnClaim.Get()) claim->SetInteractable(!MainModel::checkedIn);
}

void PopupDailyReward::OnDestroy() { buttons_.Clear(); }

ItemDailyReward* PopupDailyReward::Item(int day) const {
    GameObject* tile = day >= 0 ? _items[static_cast<std::size_t>(day)] : nullptr;
    return tile ? tile->GetComponent<ItemDailyReward>() : nullptr;
}

// With c = 2 and not checked in, days 1 and 2 are Pass, day 3 Current, day 4 Next and the rest
// Void. Once checked in no day is Current, and the one at c becomes Next: with c = 3, days 1 to 3
// are Pass and day 4 is Next.
void PopupDailyReward::LoadItems() {
    const int c = _currentRewardId;
    for (int day = 0; day < kDays; ++day) {
        ItemDailyReward* item = Item(day);
        if (!item) continue;
        DailyRewardState state = DailyRewardState::Void;
        if (day < c)
            state = DailyRewardState::Pass;
        else if (!MainModel::checkedIn)
            state = day == c ? DailyRewardState::Current : day == c + 1 ? DailyRewardState::Next : DailyRewardState::Void;
        else if (day == c)
            state = DailyRewardState::Next;
        item->Init(state);
    }
}

// An attendance day outside 0 to 6 has no table entry, so it returns before indexing and pays
// nothing.
void PopupDailyReward::ClaimOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // The button is off once claimed; a second tap in the same frame pays nothing more.
    if (MainModel::checkedIn || _currentRewardId < 0 || _currentRewardId >= kDays) return;
    // Tile and button change before the payout, using the index read on opening, so the day marked
    // is the day paid.
    if (ItemDailyReward* item = Item(_currentRewardId)) item->Pass();
    if (Button* claim = _btnClaim.Get()) claim->SetInteractable(false);
    MainController::ClaimDailyGift(rewards()[static_cast<std::size_t>(_currentRewardId)]);
}

void PopupDailyReward::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::DailyReward);
}

}  // namespace korvane
