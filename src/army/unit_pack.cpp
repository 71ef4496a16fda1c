#include "army/unit_pack.h"

#include <nlohmann/json.hpp>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/scene_object_extensions.h"
#include "data/string_extensions.h"
#include "engine/content.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

void Show(const ComponentRef<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->Object().SetActive(shown);
}

}  // namespace

void UnitPack::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "packType", _type);
    std::string currency;
    if (reader.Read(fields, "currency", currency)) {
        if (currency == "Gold" || currency == "Diamond")
            _currencyUnit = currency == "Gold" ? CurrencyUnit::Gold : CurrencyUnit::Diamond;
        else
            reader.Fail("a pack's \"currency\" is \"Gold\" or \"Diamond\", not \"" + currency + "\"");
    }
    reader.Read(fields, "price", _originPrice);
    reader.Read(fields, "canGetFree", _canGetFree);
    reader.Read(fields, "textPrice", paths_.textPrice);
    reader.Read(fields, "btnBuy", paths_.btnBuy);
    reader.Read(fields, "btnWatchAds", paths_.btnWatchAds);
    reader.Read(fields, "textLock", paths_.textLock);
    _price = _originPrice;
}

void UnitPack::Awake() {
    FindParts();
    MainController::onBuyUnitPack.Subscribe(hub_, [this](UnitPack&) { UpdateBuyButton(); });
    MainController::onWatchAdsBuyUnitPack.Subscribe(hub_, [this](UnitPack& pack) { UpdateBuyButtonAfterAds(pack); });
}

void UnitPack::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

// The popup enables its packs as it is shown, which may come before they wake.
void UnitPack::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    const GameObject& root = Object();
    _textPrice = FindComponentRef<Text>(root, paths_.textPrice);
    _btnBuy = FindComponentRef<Button>(root, paths_.btnBuy);
    _btnWatchAds = FindComponentRef<Button>(root, paths_.btnWatchAds);
    _textLock = FindComponentRef<Text>(root, paths_.textLock);
    if (const Content* content = GetWorld().GetContent()) _btnSpriteSource = ButtonSpriteSource::Load(*content);
    if (Button* buy = _btnBuy.Get()) buy->onClick.Subscribe(buttons_, [this] { BuyOnClick(); });
    if (Button* watch = _btnWatchAds.Get()) watch->onClick.Subscribe(buttons_, [this] { WatchAdsOnClick(); });
}

void UnitPack::Enable(int levelUnlock) {
    FindParts();
    _levelUnlock = levelUnlock;
    _price = _originPrice;
    _isWatchedAds = !_canGetFree;
    SetState();
    OnDisplay();
}

bool UnitPack::CanAfford() const {
    const int held = _currencyUnit == CurrencyUnit::Diamond ? MainModel::totalDiamond : MainModel::totalGold;
    return held >= _price;
}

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
        Show(_btnWatchAds, false);
        Show(_btnBuy, false);
        if (lock) {
            lock->Object().SetActive(true);
            lock->SetValue("REQ. LEVEL " + std::to_string(_levelUnlock));
        }
        return;
    }
    if (lock) lock->Object().SetActive(false);
    if (Text* price = _textPrice.Get()) price->SetValue(StringExtensions::FormatBigNumber(std::to_string(_price)));
    Show(_btnBuy, _state != UnitPackState::WatchAds);
    Show(_btnWatchAds, _state == UnitPackState::WatchAds);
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
    if (&pack == this) _isWatchedAds = true;
    SetState();
    OnDisplay();
}

void UnitPack::BuyOnClick() {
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
    TrackingManager::BuyUnitPack(_type);
}

void UnitPack::WatchAds() {
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_GET_FREE_UNIT_PACK,
                                           ComponentRef<UnitPack>(Object().Ref(), this));
    TrackingManager::WatchAdsGetFreeUnitPack(_type);
}

}  // namespace korvane
