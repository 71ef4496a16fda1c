/*
 * Runs one pack's offer from price and lock to the purchase or video request. Enable resets the
 * offer, SetState derives the state from level, balance and the watched flag, and OnDisplay draws
 * that state, so SetState has to run first. Clicks go out to MainController or AdsManager, and the
 * hub events that come back make the pack work out its state again. The static balance and level
 * in MainModel are read afresh each time, not cached.
 */
#include "army/unit_pack.h"

#include <nlohmann/json.hpp>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/json_records.h"
#include "data/main_model.h"
#include "data/scene_object_extensions.h"
#include "data/string_extensions.h"
#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

void UnitPack::Read(const nlohmann::json& fields, JsonReader& reader) {
    ReadCurrencyUnit(fields, "currency", reader, _currencyUnit);
    _price = _originPrice;
}

void UnitPack::Awake() {
    Prepare();
    MainController::onBuyUnitPack.Subscribe(hub_, [this](UnitPack&) { UpdateBuyButton(); });
    MainController::onWatchAdsBuyUnitPack.Subscribe(hub_, [this](UnitPack& pack) { UpdateBuyButtonAfterAds(pack); });
}

void UnitPack::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

// The popup enables its packs as it is shown, which may come before they wake.
void UnitPack::Prepare() {
    if (prepared_) return;
    // Awake and Enable both come through here; without the flag each click would be subscribed
    // twice and one tap would buy twice.
    prepared_ = true;
    if (const Content* content = GetWorld().GetContent()) _btnSpriteSource = ButtonSpriteSource::Load(*content);
    if (Button* buy = _btnBuy.Get()) buy->onClick.Subscribe(buttons_, [this] { BuyOnClick(); });
    if (Button* watch = _btnWatchAds.Get()) watch->onClick.Subscribe(buttons_, [this] { WatchAdsOnClick(); });
}

void UnitPack::Enable(int levelUnlock) {
    Prepare();
    _levelUnlock = levelUnlock;
    _price = _originPrice;
    // A pack without a free opening starts as if its video had been watched, so SetState can never
    // choose WatchAds for it.
    _isWatchedAds = !_canGetFree;
    SetState();
    OnDisplay();
}

bool UnitPack::CanAfford() const {
    return MainModel::MoneyIn(_currencyUnit) >= _price;
}

// The lock is tested before money, so a rich player still sees it. With a price of 100 and a
// balance of 40, an unlocked pack offers the video until it is watched, then shows LackMoney.
void UnitPack::SetState() {
    if (MainModel::level < _levelUnlock)
        _state = UnitPackState::Lock;
    else if (CanAfford())
        _state = UnitPackState::EnoughMoney;
    else
        _state = _isWatchedAds ? UnitPackState::LackMoney : UnitPackState::WatchAds;
}

void UnitPack::OnDisplay() {
    Text* lock = _textLock.Get();
    if (_state == UnitPackState::Lock) {
        _btnWatchAds.SetActive(false);
        _btnBuy.SetActive(false);
        if (lock) {
            lock->Object().SetActive(true);
            lock->SetValue("REQ. LEVEL " + std::to_string(_levelUnlock));
        }
        return;
    }
    if (lock) lock->Object().SetActive(false);
    if (Text* price = _textPrice.Get()) price->SetValue(StringExtensions::FormatBigNumber(std::to_string(_price)));
    // The buy button stays visible when money is short and is only disabled below; it gives way to
    // the video button in the WatchAds state.
    _btnBuy.SetActive(_state != UnitPackState::WatchAds);
    _btnWatchAds.SetActive(_state == UnitPackState::WatchAds);
    if (Button* buy = _btnBuy.Get()) {
        if (_state == UnitPackState::LackMoney) SceneObjectExtensions::DisableButton(*buy, _btnSpriteSource.disable);
        if (_state == UnitPackState::EnoughMoney)
            SceneObjectExtensions::EnableButton(*buy, _btnSpriteSource.enableGreen);
    }
}

void UnitPack::UpdateBuyButton() {
    SetState();
    OnDisplay();
}

void UnitPack::UpdateBuyButtonAfterAds(const UnitPack& pack) {
    // Compared by address, so only the pack whose video was watched loses its free offer; the
    // others merely refresh.
    if (&pack == this) _isWatchedAds = true;
    SetState();
    OnDisplay();
}

void UnitPack::BuyOnClick() {
    // The affordability test keeps a tap that buys nothing from ending the tutorial.
    if (MainModel::isFirstTimeOpenUnitPack && CanAfford()) MainController::StopTutorialBuyUnitPack();
    Buy();
}

// The video opens the first pack as well as a purchase would, so it ends the tutorial too.
void UnitPack::WatchAdsOnClick() {
    if (MainModel::isFirstTimeOpenUnitPack) MainController::StopTutorialBuyUnitPack();
    WatchAds();
}

void UnitPack::Buy() {
    if (!CanAfford()) return;
    MainController::BuyUnitPack(*this, _price, _currencyUnit);
    TrackingManager::BuyUnitPack(_type.Get());
}

void UnitPack::WatchAds() {
    // Asking does not use up the free offer: _isWatchedAds is left alone here and set when
    // onWatchAdsBuyUnitPack names this pack.
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_GET_FREE_UNIT_PACK,
                                           ComponentRef<UnitPack>(Object().Ref(), this));
    TrackingManager::WatchAdsGetFreeUnitPack(_type.Get());
}

}  // namespace korvane
