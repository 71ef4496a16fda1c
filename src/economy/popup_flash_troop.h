#pragma once

#include <memory>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class Text;

// A troop of one of the first three black-market offers, for a video, shown beside the
// price it costs there ("2000", "4000" or "50" diamonds); the decline fades in late.
class PopupFlashTroop : public ComponentOf<PopupFlashTroop> {
public:
    static constexpr int kOffers = 3;
    static constexpr float kDeclineDelaySeconds = 2.0f;
    static constexpr float kDeclineFadeSeconds = 0.5f;

    // Shown at least once in this run, and when (seconds since the run started).
    static bool hasShown;
    static float lastTimeShow;

    // The stored offers can give a troop (logged when they cannot).
    static bool CanOffer();
    // Not shown yet in this run, or longer ago than the limit (seconds).
    static bool IsDue(float nowSeconds, float limitSeconds);
    static void ResetRunState();

    void GetOnClick();
    void NoOnClick();
    int OfferId() const { return _itemOfferId; }
    const UnitGroupInfo* Troop() const { return _unitInfo; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine ShowDeclineLater();

    PartObject _unitKeeper{this, "unitKeeper", "content/troop"};
    Part<Text> _textDummyPrice{this, "textDummyPrice", "content/price/textPrice"};
    Part<Image> _iconCurrency{this, "iconCurrency", "content/price/icon"};
    Field<std::string> _spriteGem{this, "spriteGem", "icons/diamond"};
    Field<std::string> _spriteGold{this, "spriteGold", "icons/coin"};
    Part<Text> _textNo{this, "textNo", "content/btnNo/label"};
    Part<Button> _btnNo{this, "btnNo", "content/btnNo"};
    Part<Button> _btnGet{this, "btnGet", "content/btnGet"};
    int _itemOfferId = 0;
    UnitGroupInfo* _unitInfo = nullptr;
    Subscriptions buttons_;
};

}  // namespace korvane
