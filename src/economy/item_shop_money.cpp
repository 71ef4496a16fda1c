/*
 * Runs one money pack of the shop, whose gold and diamond kinds differ only in isGold, which picks
 * the wallet, the sale clock and the payout. On enable it works out the seconds left of the sale,
 * then price and button follow from them; a countdown repeats that step when the sale ends. Buy
 * charges the same PriceNow that the label and the button use. GetFree offers the pack's value as
 * the reward for a video instead.
 */
#include "economy/item_shop_money.h"

#include <algorithm>
#include <memory>
#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/string_extensions.h"
#include "data/time_manager.h"
#include "economy/money_manager.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

// This class attaches no click handler to the button; it only hands it out, and the result can be
// null.
Button* ItemShopMoney::BuyButton() const { return _btnBuy.Get(); }

void ItemShopMoney::Awake() {
    if (Text* label = _textValue.Get()) label->SetValue(StringExtensions::FormatBigNumber(std::to_string(value.Get())));
    if (Text* label = _textDummyPrice.Get()) label->SetValue(std::to_string(dummyPrice.Get()));
    MainController::onUpdateMoneyInfo.Subscribe(hub_, [this] { SetButtonBuyState(); });
    MainController::onUpMoney.Subscribe(hub_, [this] { SetButtonBuyState(); });
}

void ItemShopMoney::OnDestroy() { hub_.Clear(); }

void ItemShopMoney::OnEnable() {
    // The sale must be worked out first, since the price and the button state both depend on
    // _saleLeft through PriceNow.
    ActiveUISaleOff();
    ShowPrice();
    SetButtonBuyState();
}

// Gold packs are paid in diamonds, diamond packs in gold.
int ItemShopMoney::Wallet() const { return MainModel::MoneyIn(isGold ? CurrencyUnit::Diamond : CurrencyUnit::Gold); }

// During a sale the pack costs price, and afterwards dummyPrice. With price 100 and dummyPrice 150
// that is 100, then 150. A pack without a sale, or with dummyPrice 0, costs price at all times.
int ItemShopMoney::PriceNow() const { return isSaleOff && !OnSale() && dummyPrice > 0 ? dummyPrice : price; }

void ItemShopMoney::ShowPrice() {
    // A pack with price 0 has no price to show, so its label is left alone.
    if (Text* label = _textPrice.Get(); label && price > 0) label->SetValue(std::to_string(PriceNow()));
}

// The sale's seconds left: the profile's count at start-up less the run's time since.
void ItemShopMoney::ActiveUISaleOff() {
    _saleLeft = 0;
    if (isSaleOff) {
        const int stored = isGold ? MainModel::timeRemainSaleOffGold : MainModel::timeRemainSaleOffDiamond;
        // With 3600 seconds stored and 600 elapsed, 3000 remain; once more time has passed than
        // was stored, the result is held at 0.
        _saleLeft = std::max(0, stored - TimeManager::Instance().timeElapsed());
    }
    ShowSaleGroups();
    if (_saleLeft <= 0) return;
    ShowTime(_saleLeft);
    StartRoutine(CountTimeSaleOff());
}

// The regular price and the countdown show while the sale lasts.
void ItemShopMoney::ShowSaleGroups() {
    const bool onSale = _saleLeft > 0;
    if (Text* dummy = _textDummyPrice.Get()) dummy->Object().Parent()->SetActive(onSale);
    if (Text* count = _textCountTime.Get()) count->Object().Parent()->SetActive(onSale);
}

Routine ItemShopMoney::CountTimeSaleOff() {
    while (_saleLeft > 0) {
        // The wait comes before the decrement, so each number stays up for its second: from 3 the
        // label goes to 2, 1 and 0, and then the loop ends.
        co_await WaitSeconds{1.0f};
        --_saleLeft;
        ShowTime(_saleLeft);
    }
    // _saleLeft is now 0, so these calls hide the sale groups, show the regular price and test the
    // wallet against it.
    ShowSaleGroups();
    ShowPrice();
    SetButtonBuyState();
}

void ItemShopMoney::ShowTime(int seconds) {
    if (Text* label = _textCountTime.Get()) label->SetValue(StringExtensions::FormatCountdown(seconds));
}

void ItemShopMoney::SetButtonBuyState() {
    if (Button* buy = _btnBuy.Get(); buy && price > 0) buy->SetInteractable(Wallet() >= PriceNow());
}

void ItemShopMoney::SoldOut() {
    // The flag, not just the hidden button, stops Buy and GetFree until Restock clears it.
    _soldOut = true;
    _btnBuy.SetActive(false);
    _panelSoldOut.SetActive(true);
}

void ItemShopMoney::Restock() {
    _soldOut = false;
    _btnBuy.SetActive(true);
    _panelSoldOut.SetActive(false);
}

void ItemShopMoney::Buy() {
    // The cost is read once, so the amount checked is also the amount paid. A cost of 0 is refused
    // below, which keeps free packs out of this path.
    const int cost = PriceNow();
    // A tap the player cannot pay (or a second one) buys nothing.
    if (_soldOut || cost <= 0 || Wallet() < cost) return;
    MoneyManager* boxes = MoneyManager::InstanceIfExists();
    if (isGold) {
        MainController::BuyMoney(value, 0, cost);
        // The flying coins are decoration and need both the money boxes and the picture; the
        // purchase above does not depend on them.
        if (boxes && _objectMoney) boxes->PlayBonusGoldAnim(*_objectMoney.Get(), kFlightCopies);
        TrackingManager::BuyGold(id);
    } else {
        MainController::BuyDiamonds(value, cost);
        if (boxes && _objectMoney) boxes->PlayBonusDiamondAnim(*_objectMoney.Get(), kFlightCopies);
        TrackingManager::BuyDiamond(id);
    }
    AudioManager::Instance().Play(GameConstant::AUDIO_UI_BONUS);
}

void ItemShopMoney::GetFree() {
    if (_soldOut) return;
    // Nothing is paid here: the reward, such as "50-gold" for a value of 50, is handed to
    // AdsManager along with the placement.
    auto reward = std::make_shared<RewardConfig>(
        RewardConfig::ParseString(std::to_string(value.Get()) + (isGold ? "-gold" : "-diamond")));
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_GET_FREE_MONEY_IN_SHOP, reward);
    if (isGold)
        TrackingManager::WatchAdsGetFreeGoldInShop();
    else
        TrackingManager::WatchAdsGetFreeDiamondInShop();
}

}  // namespace korvane
