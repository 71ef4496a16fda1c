#pragma once

#include <cstdint>
#include <vector>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ItemOffer;
class Text;

// The day's troop offers: kept from the day's first showing (stored when the page hides),
// rolled anew on a new day, at midnight while shown, and for a video (all but the first
// slot); the time left to midnight counts down as "HH : MM : SS".
class BlackMarket : public ComponentOf<BlackMarket> {
public:
    // Seconds from the local time to the next midnight.
    static std::int64_t SecondsToMidnight();

    void RefreshOnClick();
    // Writes the slots' states into the profile (the hub's CloseShopOffer).
    void StoreOffers();
    ItemOffer* Slot(int index) const;
    int SlotCount() const { return static_cast<int>(_items.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fill();
    void Reroll();
    void ShowTime();
    Routine CountDown();

    PartObjects _items{this, "items", {"offers/slot-1", "offers/slot-2", "offers/slot-3", "offers/slot-4"}};
    Part<Text> _countTimeRefresh{this, "countTimeRefresh", "timer/textTime"};
    Part<Button> _btnRefresh{this, "btnRefresh", "btnRefresh"};
    std::vector<ItemOfferConfig> _itemConfigs;
    std::int64_t _timeRemainToFresh = 0;
    bool _shown = false;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
