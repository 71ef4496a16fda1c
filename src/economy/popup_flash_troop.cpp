/*
 * Offers one of the first three stored offers as a troop for watching a video. CanOffer and IsDue
 * are the checks to make before opening; OnEnable then draws the offer, stands its figure and
 * shows its usual price. The time of the last showing is static, so it outlasts the popup object.
 * Declining becomes possible after a delay.
 */
#include "economy/popup_flash_troop.h"

#include <string>

#include "army/main_controller.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/time_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// What the first three black-market offers cost there.
constexpr const char* kPrices[PopupFlashTroop::kOffers] = {"2000", "4000", "50"};
// Index into kPrices: the offer priced 50 shows the gem icon, the other two the gold one.
constexpr int kDiamondOffer = 2;

}  // namespace

bool PopupFlashTroop::hasShown = false;
float PopupFlashTroop::lastTimeShow = 0.0f;

// All three offers need unit info, since OnEnable may draw any of them.
bool PopupFlashTroop::CanOffer() {
    const auto& offers = MainModel::listItemOffer;
    bool usable = offers && offers->size() >= static_cast<std::size_t>(kOffers);
    for (int i = 0; usable && i < kOffers; ++i) usable = (*offers)[static_cast<std::size_t>(i)].unitInfo != nullptr;
    if (!usable) Log::Error(std::string(LogMarker::Dev) + " the stored offers give no flash troop; it is not offered");
    return usable;
}

// Due until the first showing, then only once more than the limit has passed: last shown at 300
// with a limit of 120, it is not due at 420 but is at 421.
bool PopupFlashTroop::IsDue(float nowSeconds, float limitSeconds) {
    return !hasShown || nowSeconds - lastTimeShow > limitSeconds;
}

void PopupFlashTroop::ResetRunState() {
    hasShown = false;
    lastTimeShow = 0.0f;
}

void PopupFlashTroop::Awake() {
    if (Button* get = _btnGet.Get()) get->onClick.Subscribe(buttons_, [this] { GetOnClick(); });
    if (Button* no = _btnNo.Get()) no->onClick.Subscribe(buttons_, [this] { NoOnClick(); });
}

void PopupFlashTroop::OnDestroy() { buttons_.Clear(); }

void PopupFlashTroop::OnEnable() {
    // Recorded before the offer check, so an opening that closes at once still restarts the wait.
    hasShown = true;
    lastTimeShow = static_cast<float>(TimeManager::Instance().timeElapsed());
    // Cleared first, so that GetOnClick does nothing if no offer can be drawn.
    _unitInfo = nullptr;
    _btnNo.SetActive(false);
    if (!CanOffer()) {  // opened without asking CanOffer
        MainController::ClosePopup(PopupType::FlashTroop);
        return;
    }
    _itemOfferId = Random::Shared().Range(0, kOffers);
    _unitInfo = (*MainModel::listItemOffer)[static_cast<std::size_t>(_itemOfferId)].unitInfo;
    if (GameObject* keeper = _unitKeeper.Get()) {
        // Removes the figure left from an earlier opening before the new one stands there.
        for (const auto& old : keeper->Children()) old->Destroy();
        if (UnitGroup* group = UnitGroup::StandFigure(*keeper, *_unitInfo)) group->AutoAnimate();
    }
    // For display only: GetOnClick asks for a video and takes no currency.
    if (Text* price = _textDummyPrice.Get()) price->SetValue(kPrices[_itemOfferId]);
    if (Image* icon = _iconCurrency.Get()) icon->sprite = _itemOfferId == kDiamondOffer ? _spriteGem.Get() : _spriteGold.Get();
    StartRoutine(ShowDeclineLater());
}

Routine PopupFlashTroop::ShowDeclineLater() {
    co_await WaitSeconds{kDeclineDelaySeconds};
    _btnNo.SetActive(true);
    // Without a label the button simply stays visible, with no fade.
    Text* label = _textNo.Get();
    if (!label) co_return;
    // The target colour is taken at full alpha, because an earlier fade cut short could have left
    // the label partly transparent.
    const Color shown = label->color.WithAlpha(1.0f);
    label->color = shown.WithAlpha(0.0f);
    TweenDef fade;
    fade.duration = kDeclineFadeSeconds;
    fade.target = &label->Object();
    fade.update = [label, shown](float t) { label->color = shown.WithAlpha(t); };
    GetWorld().Tweens().Start(std::move(fade));
}

void PopupFlashTroop::GetOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!_unitInfo) return;
    // The troop travels as text inside the reward given to AdsManager; nothing is granted here,
    // and this method does not close the popup.
    auto reward = std::make_shared<RewardConfig>();
    reward->troop = _unitInfo->ToString();
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_GET_FLASH_TROOP, reward);
    TrackingManager::WatchAdsGetFlashTroop(_itemOfferId);
}

void PopupFlashTroop::NoOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::FlashTroop);
}

}  // namespace korvane
