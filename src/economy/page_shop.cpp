/*
 * Runs one currency page of the shop: it sends item taps to the free or the paid path and shows
 * how many free claims remain. The count is read from MainModel on opening and then kept up
 * locally from the hub event.
 */
#include "economy/page_shop.h"

#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "economy/item_shop_money.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {

ItemShopMoney* PageShop::Item(int id) const {
    GameObject* item = id >= 0 ? _items[static_cast<std::size_t>(id)] : nullptr;
    return item ? item->GetComponent<ItemShopMoney>() : nullptr;
}

void PageShop::Awake() {
    for (int id = 0; id < static_cast<int>(_items.size()); ++id)
        if (ItemShopMoney* item = Item(id))
            if (Button* buy = item->BuyButton()) buy->onClick.Subscribe(buttons_, [this, id] { ItemOnClick(id); });
}

void PageShop::OnDestroy() { buttons_.Clear(); }

void PageShop::OnEnable() {
    // Subscribed only while the page is enabled, so a free claim adds to the count of a page that
    // is open.
    MainController::onGetFreeMoneyInShop.Subscribe(hub_, [this] {
        ++_nFree;
        ShowFreeQuantity();
    });
    _nFree = isGold ? MainModel::freeCountShopGold : MainModel::freeCountShopDiamond;
    ShowFreeQuantity();
}

void PageShop::OnDisable() { hub_.Clear(); }

void PageShop::ShowFreeQuantity() {
    // Held at 0 when more were taken than allowed: 4 taken of 3 shows "0/3".
    const int left = std::max(_maxFree - _nFree, 0);
    if (Text* label = _textFreeQuantity.Get()) label->SetValue(std::to_string(left) + "/" + std::to_string(_maxFree.Get()));
    if (ItemShopMoney* free = Item(0)) {
        if (left == 0)
            free->SoldOut();
        else
            free->Restock();
    }
}

void PageShop::ItemOnClick(int id) {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    ItemShopMoney* item = Item(id);
    if (!item) return;
    if (id == 0)
        item->GetFree();
    else
        item->Buy();
}

}  // namespace korvane
