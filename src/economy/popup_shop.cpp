/*
 * Runs the shop's tabs and, when the shop is disabled, decides whether the flash troop popup
 * follows. Refreshes of the offers are counted through onRefreshShopOffer, and OnDisable reads
 * that count after storing the market's offers, then sets it back to zero.
 */
#include "economy/popup_shop.h"

#include <any>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/time_manager.h"
#include "economy/black_market.h"
#include "economy/popup_flash_troop.h"
#include "economy/tab_row.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"
#include "screens/popup_manager.h"

namespace korvane {

void PopupShop::Awake() {
    WireTabs(_tabs, buttons_, [this](int id) { TabOnClick(id); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
    MainController::onRefreshShopOffer.Subscribe(hub_, [this] { ++_nTimeRefreshOffer; });
}

void PopupShop::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

// The tab comes with the popup's data; none (or one out of range) opens the black market.
void PopupShop::OnEnable() {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so popup data that is not an int falls back to tab 0, as 4 or -1 does.
    const int* tab = std::any_cast<int>(&PopupManager::popupData);
    ShowTab(tab && *tab >= 0 && *tab < kTabs ? *tab : 0);
}

void PopupShop::ShowTab(int id) {
    _shownTab = id;
    // The offer mark sits on the chests tab and is hidden while that tab is the one shown.
    _iconSpecialOffer.SetActive(id != 1);
    ShowTabPage(_pages, _tabs, id, kInactiveTabAlpha);
}

void PopupShop::TabOnClick(int id) {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    ShowTab(id);
}

void PopupShop::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Shop);
}

// The offers are stored first: the flash troop shows one of them.
void PopupShop::OnDisable() {
    if (BlackMarket* market = _market.Get()) market->StoreOffers();
    const float now = static_cast<float>(TimeManager::Instance().timeElapsed());
    // CanOffer comes last because it logs when it fails: it is asked only after a refresh and once
    // the time limit allows the popup.
    if (_nTimeRefreshOffer > 0 &&
        PopupFlashTroop::IsDue(now, static_cast<float>(MainModel::remoteConfigValue.timeLimitShowFlashTroop)) &&
        PopupFlashTroop::CanOffer())
        MainController::OpenPopup(PopupType::FlashTroop);
    _nTimeRefreshOffer = 0;
}

}  // namespace korvane
