#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class BlackMarket;
class Button;

// The shop: the black market (tab 0), special chests (1), gold (2) and diamonds (3).
// Closing it after a video re-roll of the offers may offer the flash troop.
class PopupShop : public ComponentOf<PopupShop> {
public:
    static constexpr int kTabs = 4;
    static constexpr float kInactiveTabAlpha = 110.0f / 255.0f;

    void ShowTab(int id);
    void TabOnClick(int id);
    void CloseOnClick();
    int ShownTab() const { return _shownTab; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PartObjects _pages{this, "pages", {"content/pages/market", "content/pages/chests", "content/pages/gold",
                                       "content/pages/gems"}};
    PartObjects _tabs{this, "tabs", {"content/tabs/tab-market", "content/tabs/tab-chests", "content/tabs/tab-gold",
                                     "content/tabs/tab-gems"}};
    PartObject _iconSpecialOffer{this, "iconSpecialOffer", "content/tabs/tab-chests/offer"};
    Part<BlackMarket> _market{this, "market", "content/pages/market"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    int _shownTab = 0;
    int _nTimeRefreshOffer = 0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
