#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Text;

// A money pack of the shop's gold or diamond page: item 0 is free for a video, the others
// are bought (gold for diamonds, diamonds for gold), some at a sale price while the day's
// sale lasts. What it charges is always what its label shows.
class ItemShopMoney : public Component {
public:
    static constexpr int kFlightCopies = 10;

    Field<int> id{this, "id", 0, 0, 100};
    Field<int> value{this, "value", 0, 0, 1'000'000'000};
    Field<int> price{this, "price", 0, 0, 1'000'000'000};
    Field<int> dummyPrice{this, "dummyPrice", 0, 0, 1'000'000'000};
    Field<bool> isSaleOff{this, "isSaleOff", false};

    void Buy();
    void GetFree();
    void SoldOut();
    void Restock();
    // The price charged now: the sale price while the sale lasts.
    int PriceNow() const;
    bool OnSale() const { return _saleLeft > 0; }
    Button* BuyButton() const;

protected:
    // A gold pack (paid in diamonds) or a diamond pack (paid in gold).
    explicit ItemShopMoney(bool gold) : isGold(gold) {}
    ItemShopMoney(const ItemShopMoney&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ActiveUISaleOff();
    void ShowSaleGroups();
    Routine CountTimeSaleOff();
    void ShowTime(int seconds);
    void ShowPrice();
    void SetButtonBuyState();
    int Wallet() const;

    Part<Text> _textValue{this, "textValue", "textValue"};
    Part<Text> _textPrice{this, "textPrice", "btnBuy/textPrice", Need::Optional};
    Part<Text> _textDummyPrice{this, "textDummyPrice", "dummy/textDummyPrice", Need::Optional};
    Part<Text> _textCountTime{this, "textCountTime", "sale/textCountTime", Need::Optional};
    Part<Button> _btnBuy{this, "btnBuy", "btnBuy"};
    PartObject _objectMoney{this, "objectMoney", "picture"};
    PartObject _panelSoldOut{this, "panelSoldOut", "soldOut", Need::Optional};
    bool isGold;
    int _saleLeft = 0;
    bool _soldOut = false;
    Subscriptions hub_;
};

class ItemShopCoin : public ComponentOf<ItemShopCoin, ItemShopMoney> {
public:
    ItemShopCoin() : ComponentOf(true) {}
};

class ItemShopGem : public ComponentOf<ItemShopGem, ItemShopMoney> {
public:
    ItemShopGem() : ComponentOf(false) {}
};

}  // namespace korvane
