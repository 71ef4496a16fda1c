/*
 * Shows the player's gold and diamonds and animates their changes. The two cached totals hold what
 * the boxes last showed, while MainModel holds the real amounts; a count-up runs from the first to
 * the second. UpdateMoneyBox closes that gap, both on the hubs' money events and at the end of a
 * count-up, so calling it before an animation leaves nothing to count. Bonus flights are routines
 * that end by starting such a count-up.
 */
#include "economy/money_manager.h"

#include <vector>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "data/main_model.h"
#include "data/string_extensions.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_visuals.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"
#include "screens/count_up.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {

// Half of a 1920 by 1080 canvas; subtracting it turns a canvas position into an offset from the
// centre.
constexpr Vec2 kCanvasCentre{960.0f, 540.0f};

// Also handed to CountUpLabel, so running numbers are formatted like resting ones.
std::string Shown(int value) { return StringExtensions::FormatBigNumber(std::to_string(value)); }

}  // namespace

void MoneyManager::Awake() {
    Singleton<MoneyManager>::Awake();
    // The base Awake can leave this object destroyed; it must then not subscribe to anything.
    if (Object().IsDestroyed()) return;

    MainController::onUpdateMoneyInfo.Subscribe(hubs_, [this] { UpdateMoneyBox(); });
    GameController::onUpdateMoneyInfo.Subscribe(hubs_, [this] { UpdateMoneyBox(); });
    GetWorld().onSceneLoaded.Subscribe(hubs_, [this](const std::string&) { EnableButtons(); });
    Tutorial::onPlayMerge.Subscribe(hubs_, [this](const std::vector<int>&) { HideMoneyBox(); });
    Tutorial::onStopMerge.Subscribe(hubs_, [this] { ShowMoneyBox(); });
    UpdateMoneyBox();
}

void MoneyManager::Start() {
    if (Button* gold = _btnAddGold.Get())
        gold->onClick.Subscribe(buttons_, [] { MainController::OpenPopup(PopupType::Shop, kShopTabGold); });
    if (Button* diamond = _btnAddDiamond.Get())
        diamond->onClick.Subscribe(buttons_, [] { MainController::OpenPopup(PopupType::Shop, kShopTabDiamond); });
    // EnableButtons can only switch the buttons on, so the locked state has to be set here.
    if (!IsShopUnlocked()) DisableButtons();
}

void MoneyManager::OnDestroy() {
    // The handlers capture this, so they are dropped before the base class finishes the teardown.
    hubs_.Clear();
    buttons_.Clear();
    Singleton<MoneyManager>::OnDestroy();
}

bool MoneyManager::IsShopUnlocked() {
    // With the setting at 4, the shop opens from level 5.
    return MainModel::level >= MainModel::remoteConfigValue.levelUnlockFeatureShop + 1;
}

void MoneyManager::ShowMoneyBox() {
    _boxGold.SetActive(true);
    _boxDiamond.SetActive(true);
    UpdateMoneyBox();
}

void MoneyManager::HideMoneyBox() {
    _boxGold.SetActive(false);
    _boxDiamond.SetActive(false);
}

void MoneyManager::UpdateMoneyBox() {
    _totalGold = MainModel::totalGold;
    _totalDiamond = MainModel::totalDiamond;
    if (Text* gold = _textGold.Get()) gold->SetValue(Shown(_totalGold));
    if (Text* diamond = _textDiamond.Get()) diamond->SetValue(Shown(_totalDiamond));
}

void MoneyManager::ShowMoneyBoxAnim() {
    _boxGold.SetActive(true);
    _boxDiamond.SetActive(true);
    // The start is the cached total, which keeps the old amount until UpdateMoneyBox runs at the
    // end of CountUp.
    if (_textGold) StartRoutine(CountUp(_textGold.Ref(), _totalGold, MainModel::totalGold, 1, kCountUpSeconds));
    if (_textDiamond)
        StartRoutine(CountUp(_textDiamond.Ref(), _totalDiamond, MainModel::totalDiamond, 1, kCountUpSeconds));
}

// The label may be outside the money boxes; the boxes are still refreshed once its count ends.
void MoneyManager::PlayAnimIncreaseNumber(Text& label, int from, int to, int step, float duration) {
    StartRoutine(CountUp(ComponentRef<Text>(label.Object().Ref(), &label), from, to, step, duration));
}

Routine MoneyManager::CountUp(ComponentRef<Text> label, int from, int to, int step, float duration) {
    co_await CountUpLabel(std::move(label), from, to, step, duration, GetWorld().DeltaTime(), Shown);
    UpdateMoneyBox();
}

void MoneyManager::PlayBonusGoldAnim(const GameObject& objectGold, int nGolds) {
    StartRoutine(BonusFlight(objectGold.Ref(), nGolds, _iconGoldPosition.Ref(), _textGold.Ref(), true));
}

void MoneyManager::PlayBonusDiamondAnim(const GameObject& objectDiamond, int nDiamonds) {
    StartRoutine(BonusFlight(objectDiamond.Ref(), nDiamonds, _iconDiamondPosition.Ref(), _textDiamond.Ref(), false));
}

// Makes one copy per frame, lets them scatter, sends them to the landing icon and then counts the
// label up. Objects are held as refs and looked up again after a wait, because a popup may close
// in the meantime.
Routine MoneyManager::BonusFlight(ObjectRef source, int copies, ObjectRef landing, ComponentRef<Text> label, bool gold) {
    World& world = GetWorld();
    std::vector<ObjectRef> flying;
    for (int i = 0; i < copies; ++i) {
        const GameObject* original = source.Get();
        // If the source is gone no more copies are made, but those already out finish their
        // flight.
        if (!original) break;
        // The copy flies on this canvas, above the popup it started from.
        GameObject& coin = original->Instantiate(&Object());
        coin.SetActive(true);
        coin.SetLocalScale({1.0f, 1.0f});
        Vec2 size{64.0f, 64.0f};
        if (const auto* layout = original->GetComponent<RectTransform>()) size = layout->Size();
        RectTransform* layout = coin.GetComponent<RectTransform>();
        if (!layout) layout = &coin.AddComponent<RectTransform>();
        // With anchors and pivot in the middle, anchoredPosition is measured from the canvas
        // centre: a source centred at (1200, 700) starts its copy at (240, 160).
        layout->anchorMin = layout->anchorMax = layout->pivot = {0.5f, 0.5f};
        layout->sizeDelta = size;
        layout->anchoredPosition = CanvasCenterOf(*original) - kCanvasCentre;
        Random& random = Random::Shared();
        const Vec2 scatter{static_cast<float>(random.Range(-90, 90)), static_cast<float>(random.Range(-45, 45))};
        world.Tweens().Start(tweens::AnchorMoveTo(*layout, layout->anchoredPosition + scatter, kScatterSeconds));
        flying.push_back(coin.Ref());
        co_await WaitFrame{};
    }
    // The last copy started scattering last, so this wait covers the earlier ones too.
    co_await WaitSeconds{kScatterSeconds};
    // With no landing object the copies fly to offset zero, the canvas centre.
    const Vec2 target = landing ? CanvasCenterOf(*landing.Get()) - kCanvasCentre : Vec2{};
    for (const ObjectRef& ref : flying) {
        GameObject* coin = ref.Get();
        if (!coin) continue;
        TweenDef fly = tweens::AnchorMoveTo(*coin->GetComponent<RectTransform>(), target, kFlySeconds);
        // The ref is captured by copy because the callback runs after this loop has moved on.
        fly.onComplete = [ref] {
            if (GameObject* arrived = ref.Get()) arrived->Destroy();
        };
        world.Tweens().Start(std::move(fly));
    }
    co_await WaitSeconds{kFlySeconds};
    // Both ends are read after the flight, so money gained meanwhile is counted in, and a refresh
    // meanwhile leaves no distance to count.
    if (label) StartRoutine(CountUp(label, gold ? _totalGold : _totalDiamond, gold ? MainModel::totalGold : MainModel::totalDiamond,
                                    1, kFlightCountUpSeconds));
}

void MoneyManager::SetButtons(bool enabled) {
    _iconAddGold.SetActive(enabled);
    _iconAddDiamond.SetActive(enabled);
    if (Button* gold = _btnAddGold.Get()) gold->SetInteractable(enabled);
    if (Button* diamond = _btnAddDiamond.Get()) diamond->SetInteractable(enabled);
}

void MoneyManager::DisableButtons() { SetButtons(false); }

void MoneyManager::EnableButtons() {
    // Does nothing while the shop is locked, so the scene-load handler can call it without
    // checking.
    if (IsShopUnlocked()) SetButtons(true);
}

}  // namespace korvane
