#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class ItemShopMoney;
class Text;

// The gold or the diamond page: item 0 free for a video a few times a day ("n/3" left),
// the others bought.
class PageShop : public ComponentOf<PageShop> {
public:
    Field<bool> isGold{this, "isGold", true};
    Field<int> _maxFree{this, "maxFree", 3, 0, 100};

    void ItemOnClick(int id);
    int FreeTaken() const { return _nFree; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ItemShopMoney* Item(int id) const;
    void ShowFreeQuantity();

    PartObjects _items{this, "items", {"items/item-0", "items/item-1", "items/item-2", "items/item-3", "items/item-4"}};
    Part<Text> _textFreeQuantity{this, "textFreeQuantity", "items/item-0/textFree"};
    int _nFree = 0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
