#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class ItemUnitInfo;
class JsonReader;
class Text;

// One black-market slot: troops of its rarity and level for gold or diamonds, a stock per
// renewal, and for the free slot its first troop free (then 2000).
class ItemOffer : public ComponentOf<ItemOffer> {
public:
    static constexpr int kPriceAfterFree = 2000;
    // What a slot asks now: its price, or for the free slot nothing while its stock is
    // full and kPriceAfterFree after.
    static int PriceOf(bool freeSlot, int price, int instock, int maxInstock) {
        if (!freeSlot) return price;
        return instock >= maxInstock ? 0 : kPriceAfterFree;
    }

    Field<int> _maxInstock{this, "maxInstock", 1, 1, 1000};
    Field<int> _price{this, "price", 0, 0, 1'000'000'000};
    Field<int> _level{this, "level", 1, 1, 10};
    Rarity _troopRarity = Rarity::Common;
    CurrencyUnit _currencyUnit = CurrencyUnit::Gold;

    // "troopRarity" and "currency" name an enumeration value.
    void Read(const nlohmann::json& fields, JsonReader& reader);

    void Init(const ItemOfferConfig& data);
    // A new troop and a full stock.
    ItemOfferConfig Init();
    ItemOfferConfig State() const { return {_instock, _unitInfo}; }
    void BuyOnClick();
    int Instock() const { return _instock; }
    // What the next troop costs: 0 for a free slot's first.
    int PriceNow() const;
    bool IsFreeSlot() const { return _originPrice == 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Display();
    void DisplayButtonState();

    Part<ItemUnitInfo> _itemUnitInfo{this, "itemUnitInfo", "troop"};
    Part<Text> _textUnitName{this, "textUnitName", "textUnitName"};
    Part<Text> _textInstock{this, "textInstock", "textInstock"};
    Part<Text> _textPrice{this, "textPrice", "btnBuy/textPrice"};
    Part<Image> _iconCurrency{this, "iconCurrency", "btnBuy/icon"};
    Field<std::string> _spriteGem{this, "spriteGem", "icons/diamond"};
    PartObject _panelSoldOut{this, "panelSoldOut", "soldOut"};
    Part<Button> _btnBuy{this, "btnBuy", "btnBuy"};
    Part<Button> _btnFree{this, "btnFree", "btnFree", Need::Optional};
    PartObject _iconNoti{this, "iconNoti", "iconNoti", Need::Optional};
    int _originPrice = 0;
    int _instock = 0;
    UnitGroupInfo* _unitInfo = nullptr;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
