/*
 * Runs one offer slot: it takes a saved offer or draws a new troop, shows it, and sells it one at
 * a time until the stock is gone. Both Init forms end in Display, which draws the tile and texts
 * and then lets DisplayButtonState choose between buy, free and sold out. Money events refresh
 * only the buttons. The price is worked out from the stock, so a sale can change the price of the
 * next one.
 */
#include "economy/item_offer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "army/item_unit_info.h"
#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/json_records.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "engine/json_reader.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/audio_manager.h"

namespace korvane {

void ItemOffer::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::string text;
    if (reader.Read(fields, "troopRarity", text)) {
        if (const auto rarity = ParseRarity(text))
            _troopRarity = *rarity;
        else
            reader.Fail("an offer's \"troopRarity\" names no rarity: \"" + text + "\"");
    }
    ReadCurrencyUnit(fields, "currency", reader, _currencyUnit);
}

void ItemOffer::Awake() {
    // Both buttons share one handler, since PriceNow and not the tapped button decides what is
    // charged. The free button is optional.
    for (const Part<Button>* button : {&_btnBuy, &_btnFree})
        if (Button* b = button->Get()) b->onClick.Subscribe(buttons_, [this] { BuyOnClick(); });
    MainController::onUpdateMoneyInfo.Subscribe(hub_, [this] { DisplayButtonState(); });
    MainController::onUpMoney.Subscribe(hub_, [this] { DisplayButtonState(); });
}

void ItemOffer::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

int ItemOffer::PriceNow() const { return PriceOf(IsFreeSlot(), _price, _instock, _maxInstock); }

void ItemOffer::Init(const ItemOfferConfig& data) {
    // IsFreeSlot tests _originPrice, so it must be set before anything asks for a price; a layout
    // price of 0 makes the slot a free one.
    _originPrice = _price;
    // A saved stock is forced into the slot's range: with a maximum of 3, a saved 5 becomes 3 and
    // a saved -1 becomes 0.
    _instock = std::clamp(data.instock, 0, _maxInstock.Get());
    _unitInfo = data.unitInfo;
    Display();
}

ItemOfferConfig ItemOffer::Init() {
    _originPrice = _price;
    std::array<float, 4> odds{};
    // All the weight goes to the slot's own rarity and the other entries stay 0. The rarity is
    // used as an index, so its value must lie within the four entries.
    odds[static_cast<std::size_t>(_troopRarity)] = 1.0f;
    RandomTroop troop(odds, _level);
    _instock = _maxInstock;
    _unitInfo = troop.Generate(false, true);
    Display();
    // The caller gets the new stock and troop back in the same form that the other Init accepts.
    return State();
}

void ItemOffer::Display() {
    if (ItemUnitInfo* tile = _itemUnitInfo.Get()) {
        tile->Object().SetActive(_unitInfo != nullptr);
        if (_unitInfo) tile->Init(_unitInfo);
    }
    if (Text* name = _textUnitName.Get()) {
        std::string text(_unitInfo ? UnitClassExtensions::GetName(_unitInfo->unitClass) : "");
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        name->SetValue(text);
    }
    if (Text* stock = _textInstock.Get())
        stock->SetValue("Instock: " + std::to_string(_instock) + "/" + std::to_string(_maxInstock.Get()));
    if (Text* price = _textPrice.Get()) price->SetValue(std::to_string(IsFreeSlot() ? kPriceAfterFree : _price.Get()));
    // Only diamonds replace the icon; a gold slot keeps the sprite it already has.
    if (Image* icon = _iconCurrency.Get(); icon && _currencyUnit == CurrencyUnit::Diamond) icon->sprite = _spriteGem;
    DisplayButtonState();
}

void ItemOffer::DisplayButtonState() {
    const bool inStock = _instock > 0 && _unitInfo;
    _panelSoldOut.SetActive(!inStock);
    // The free button needs a free slot with untouched stock. With a maximum of 3, stock 3 shows
    // it at price 0, while stock 2 shows the buy button at kPriceAfterFree.
    const bool freeShown = inStock && _btnFree && _instock >= _maxInstock && IsFreeSlot();
    _btnFree.SetActive(freeShown);
    _btnBuy.SetActive(inStock && !freeShown);
    _iconNoti.SetActive(inStock && IsFreeSlot() && freeShown);
    if (Button* buy = _btnBuy.Get()) {
        buy->SetInteractable(MainModel::MoneyIn(_currencyUnit) >= PriceNow());
    }
}

void ItemOffer::BuyOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // The price is taken before the stock drops, because a free slot's first sale would otherwise
    // change from 0 to kPriceAfterFree.
    const int price = PriceNow();
    // A second tap, a sold-out slot or a price the player cannot pay buys nothing.
    if (_instock <= 0 || !_unitInfo || MainModel::MoneyIn(_currencyUnit) < price) return;
    // The stock falls before the payment, so a money event raised during it redraws the buttons
    // from the new count.
    --_instock;
    UnitGroupInfo* troop = _unitInfo;
    MainController::BuyItemOffer(price, _currencyUnit, *troop);
    Display();
}

}  // namespace korvane
