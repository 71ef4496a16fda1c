/*
 * Settles the level's reward when the popup starts, then shows it and offers the bonus on top.
 * Start first stores the amounts in _goldReward, _diamondReward and _nXGold, and the later methods
 * work from those copies. The bonus comes back through GameController::onClaimBonusReward, which
 * leads to ShowBonusReward and from there to the home scene. bonusPaid_ lets only the first such
 * event count.
 */
#include "battle/popup_win.h"

#include "battle/battle_field.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "economy/money_manager.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/count_up.h"
#include "screens/popup_effect.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

void PopupWin::Awake() {
    for (const PartObject* hidden : {&_boxDiamond, &_uiBottom, &_maskTutorial, &_handTutorial})
        hidden->SetActive(false);

    // The popup shows a bonus only when this event arrives; the claim tap itself changes nothing
    // on screen.
    GameController::onClaimBonusReward.Subscribe(hub_, [this](int reward) { ShowBonusReward(reward); });
    if (GameObject* claim = _btnClaim.Get())
        if (auto* button = claim->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { ClaimBonusOnClick(); });
    if (Button* home = _btnHome.Get()) home->onClick.Subscribe(buttons_, [this] { HomeOnClick(); });
}

// OnInit must run before NextLevel, because it records MainModel::level as the level just
// completed.
void PopupWin::Start() {
    OnInit();
    OnDisplay();
    GameController::NextLevel();
    GameController::GetReward(_goldReward, _diamondReward);
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->ShowMoneyBoxAnim();
    AudioManager::Instance().Play(GameConstant::AUDIO_WIN);
    ShowEffect(_effectConffetti.Ref());
}

// The callbacks hold this, and onClaimBonusReward is static and outlives the popup, so the
// subscriptions must go with it.
void PopupWin::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

void PopupWin::OnInit() {
    const BattleField* field = BattleField::Instance;
    const Formation* bot = field ? field->botFormation : nullptr;
    const int units = field ? field->totalBotUnits : 0;
    // Without a bot formation the default gold is the base; the extra per bot unit is added in
    // both cases.
    _goldReward = (bot ? bot->gold : GameConstant::DEFAULT_REWARD_GOLD_WIN) + GameConstant::DEFAULT_REWARD_PER_UNIT * units;
    _diamondReward = bot ? bot->diamond : GameConstant::DEFAULT_REWARD_DIAMOND_WIN;
    // A multiplier of 1 makes Bonus() zero: the gold times 1, less the gold.
    _nXGold = bot ? bot->nXGold : 1;
    _levelCompleted = MainModel::level;
}

void PopupWin::OnDisplay() {
    if (_diamondReward > 0) _boxDiamond.SetActive(true);
    StartRoutine(SyncDisplayUI());
    needsVideo_ = MainModel::IsShowx4RewardAds(_levelCompleted);
    if (!needsVideo_) {
        if (GameObject* claim = _btnClaim.Get())
            if (GameObject* icon = claim->Find("icon-ads")) icon->SetActive(false);
        if (Text* caption = _textClaim.Get()) caption->margins = {};
    }
    if (Text* caption = _textClaim.Get()) caption->SetValue("CLAIM x" + std::to_string(_nXGold));
}

// Only the gold count is waited for; the diamond count runs beside it. The bottom buttons stay
// hidden until the gold has finished.
Routine PopupWin::SyncDisplayUI() {
    if (Text* gold = _textGold.Get()) _animIncreaseGold = PlayAnimIncreaseNumber(*gold, 0, _goldReward, 1, kCountSeconds);
    if (Text* diamond = _textDiamond.Get()) PlayAnimIncreaseNumber(*diamond, 0, _diamondReward, 1, kCountSeconds);
    while (GetWorld().Routines().IsRunning(_animIncreaseGold)) co_await WaitFrame{};
    _uiBottom.SetActive(true);
    if (MainModel::level < MainModel::remoteConfigValue.levelShowRewardx4) {
        _maskTutorial.SetActive(true);
        _handTutorial.SetActive(true);
        // With home disabled, claim is the one button that answers while the tutorial hand is
        // shown.
        if (Button* home = _btnHome.Get()) home->SetInteractable(false);
    }
}

// The count runs on after this call returns, so it gets a ComponentRef to the label instead of the
// plain reference.
RoutineHandle PopupWin::PlayAnimIncreaseNumber(Text& label, int from, int to, int step, float duration) {
    return StartRoutine(CountUpLabel(ComponentRef<Text>(label.Object().Ref(), &label), from, to, step, duration,
                                     GetWorld().DeltaTime(), TimesText));
}

// bonusPaid_ is set when the reward arrives, not at the tap, so a tap that brings no reward leaves
// the button usable.
void PopupWin::ClaimBonusOnClick() {
    if (bonusPaid_) return;
    // With 100 gold and a multiplier of 4 this is 400 - 100 = 300, as the first 100 is already
    // counted in the level's reward.
    const int bonus = Bonus();
    if (!needsVideo_) {
        GameController::ClaimBonusReward(bonus);
        return;
    }
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_BONUS_GOLD, bonus);
    TrackingManager::WatchAdsX4Reward();
}

void PopupWin::ShowBonusReward(int reward) {
    if (bonusPaid_) return;
    bonusPaid_ = true;
    // The first count may still be running if the event comes early, and two counts would write to
    // the same label.
    GetWorld().Routines().Stop(_animIncreaseGold);
    // Goes on from the base reward: 100 gold and a bonus of 300 count from x100 to x400.
    if (Text* gold = _textGold.Get()) PlayAnimIncreaseNumber(*gold, _goldReward, _goldReward + reward, 1, kBonusCountSeconds);
    if (MoneyManager* money = MoneyManager::InstanceIfExists())
        if (const GameObject* coin = _objectGold.Get()) money->PlayBonusGoldAnim(*coin, kBonusCoins);
    _uiBottom.SetActive(false);
    _maskTutorial.SetActive(false);
    _handTutorial.SetActive(false);
    StartRoutine(GoHomeLater());
    AudioManager::Instance().Play(GameConstant::AUDIO_UI_BONUS);
}

Routine PopupWin::GoHomeLater() {
    co_await WaitSeconds{kHomeDelaySeconds};
    GameController::LoadSceneHome();
}

void PopupWin::HomeOnClick() { GameController::LoadSceneHome(); }

}  // namespace korvane
