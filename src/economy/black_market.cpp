/*
 * Runs the page of daily troop offers. Showing the page restores or rolls the offers into its
 * slots and starts a countdown to midnight; hiding it reads the slots back and passes them to
 * MainController for keeping. _itemConfigs mirrors the slots by index, and _shown tells whether
 * the slots hold offers worth storing or rerolling.
 */
#include "economy/black_market.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/string_extensions.h"
#include "economy/item_offer.h"
#include "engine/date_time.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

std::int64_t BlackMarket::SecondsToMidnight() {
    const DateTime now = Clock::Current().Now();
    // At 18:00 this is 64,800, leaving 21,600 seconds. The result runs from 86,400 at midnight
    // exactly down to 1 in the day's last second, so it is never 0.
    const std::int64_t intoDay = (now.Ticks() % DateTime::TicksPerDay) / DateTime::TicksPerSecond;
    return 86'400 - intoDay;
}

void BlackMarket::Awake() {
    if (Button* refresh = _btnRefresh.Get()) refresh->onClick.Subscribe(buttons_, [this] { RefreshOnClick(); });
    MainController::onRefreshShopOffer.Subscribe(hub_, [this] {
        if (_shown) Reroll();
    });
}

// Both sets of callbacks capture this, so they must not outlive the component.
void BlackMarket::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

ItemOffer* BlackMarket::Slot(int index) const {
    GameObject* slot = index >= 0 ? _items[static_cast<std::size_t>(index)] : nullptr;
    return slot ? slot->GetComponent<ItemOffer>() : nullptr;
}

void BlackMarket::OnEnable() {
    _shown = true;
    Fill();
    _timeRemainToFresh = SecondsToMidnight();
    ShowTime();
    StartRoutine(CountDown());
}

void BlackMarket::OnDisable() {
    // Must come before _shown is cleared, because StoreOffers does nothing once it is false.
    StoreOffers();
    _shown = false;
}

void BlackMarket::StoreOffers() {
    if (!_shown) return;
    for (int i = 0; i < SlotCount(); ++i)
        if (ItemOffer* slot = Slot(i); slot && static_cast<std::size_t>(i) < _itemConfigs.size())
            _itemConfigs[static_cast<std::size_t>(i)] = slot->State();
    MainController::CloseShopOffer(_itemConfigs);
}

// The day's stored offers, or new ones for a new day; slots past the stored list roll.
void BlackMarket::Fill() {
    _itemConfigs = MainModel::listItemOffer.value_or(std::vector<ItemOfferConfig>{});
    for (int i = 0; i < SlotCount(); ++i) {
        ItemOffer* slot = Slot(i);
        if (!slot) continue;
        const auto at = static_cast<std::size_t>(i);
        // An entry with a troop is restored, one without a troop is rolled in place, and a missing
        // one is rolled and appended. With two complete stored offers and four slots, the first
        // two are restored and the last two rolled.
        if (at < _itemConfigs.size() && _itemConfigs[at].unitInfo)
            slot->Init(_itemConfigs[at]);
        else if (at < _itemConfigs.size())
            _itemConfigs[at] = slot->Init();
        else
            _itemConfigs.push_back(slot->Init());
    }
}

// Every slot but the first rolls anew.
void BlackMarket::Reroll() {
    for (int i = 1; i < SlotCount(); ++i)
        if (ItemOffer* slot = Slot(i); slot && static_cast<std::size_t>(i) < _itemConfigs.size())
            _itemConfigs[static_cast<std::size_t>(i)] = slot->Init();
}

void BlackMarket::ShowTime() {
    if (Text* label = _countTimeRefresh.Get()) label->SetValue(StringExtensions::FormatCountdownSpaced(_timeRemainToFresh));
}

// Counts waits of one second instead of reading the clock, so small delays add up until OnEnable
// sets the time afresh. At 0 it rerolls and starts a full day of 86,400 seconds; nothing in the
// loop ends it.
Routine BlackMarket::CountDown() {
    while (true) {
        while (_timeRemainToFresh > 0) {
            co_await WaitSeconds{1.0f};
            --_timeRemainToFresh;
            ShowTime();
        }
        _timeRemainToFresh = 86'400;
        Reroll();
        ShowTime();
    }
}

// No offer changes here: the slots reroll when onRefreshShopOffer fires.
void BlackMarket::RefreshOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_REFRESH_SHOP_OFFER);
    TrackingManager::WatchAdsRefreshShopOffer();
}

}  // namespace korvane
