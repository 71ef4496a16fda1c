#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "data/sprite_sets.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class JsonReader;
class Text;

// One troop pack of the recruit popup: a price in gold or diamonds that never grows, a
// lock below a level, and a free opening for a rewarded video, offered once each time
// the popup opens and only while the player cannot pay. Every pack redraws itself after
// any purchase, since money changed.
class UnitPack : public ComponentOf<UnitPack> {
public:
    static constexpr int kDefaultPrice = 100;

    // Called each time the popup opens; -1: never locked.
    void Enable(int levelUnlock);
    void SetState();
    void OnDisplay();
    void UpdateBuyButton();
    void UpdateBuyButtonAfterAds(const UnitPack& pack);
    void BuyOnClick();
    void WatchAdsOnClick();
    // Spends the price through the hub and reports it; ignored when the player cannot pay
    // now, so a second tap on the way never spends below zero.
    void Buy();
    // Asks for the rewarded video that opens this pack for free, and reports it.
    void WatchAds();
    bool CanAfford() const;
    void MarkWatchedAds() { _isWatchedAds = true; }

    const std::string& type() const { return _type; }
    int price() const { return _price; }
    CurrencyUnit currencyUnit() const { return _currencyUnit; }
    UnitPackState state() const { return _state; }
    bool isWatchedAds() const { return _isWatchedAds; }
    int levelUnlock() const { return _levelUnlock; }

    // "currency" ("Gold" or "Diamond") is a name to look up.
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Prepare();

    // "COMMON" or "RARE".
    Field<std::string> _type{this, "packType", ""};
    CurrencyUnit _currencyUnit = CurrencyUnit::Gold;
    Field<int> _originPrice{this, "price", kDefaultPrice};
    Field<bool> _canGetFree{this, "canGetFree", false};
    int _price = kDefaultPrice;
    UnitPackState _state = UnitPackState::EnoughMoney;
    bool _isWatchedAds = true;
    int _levelUnlock = -1;

    bool prepared_ = false;
    Part<Text> _textPrice{this, "textPrice", "btnBuy/textPrice"};
    Part<Button> _btnBuy{this, "btnBuy", "btnBuy"};
    Part<Button> _btnWatchAds{this, "btnWatchAds", "btnWatchAds"};
    Part<Text> _textLock{this, "textLock", "textLock"};
    ButtonSpriteSource _btnSpriteSource;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
