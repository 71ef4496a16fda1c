/*
 * Runs three guides that steer the player with hands, masks and the shared isOn flag.
 * MainController's events start and stop the pointing and buy-pack guides, while the merge guide
 * is run through its public methods and passes its slots on by its own events. Pointing at a home
 * button waits until no popup shows, then locks the button bar except for the target;
 * StopPointButtonFeature has to follow to unlock it.
 */
#include "screens/tutorial.h"

#include <optional>

#include "army/main_controller.h"
#include "army/main_ui.h"
#include "engine/find_ref.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"
#include "screens/popup_manager.h"

namespace korvane {
namespace {

// The pointed-at button of each feature that has one.
std::optional<MainUI::ButtonId> ButtonOf(FeatureType feature) {
    switch (feature) {
        case FeatureType::Camp: return MainUI::ButtonId::Camp;
        case FeatureType::Spin: return MainUI::ButtonId::Spin;
        case FeatureType::Barrack: return MainUI::ButtonId::Barrack;
        case FeatureType::Shop: return MainUI::ButtonId::Shop;
        case FeatureType::LevelInfo: return MainUI::ButtonId::LevelInfo;
        case FeatureType::DailyReward: return MainUI::ButtonId::DailyReward;
        case FeatureType::Mission: return MainUI::ButtonId::Mission;
        case FeatureType::Extra3Slots:
        case FeatureType::Extra6Slots: return std::nullopt;
    }
    // Reached by a value with no case above; PlayPointButtonFeature then logs it and points at
    // nothing.
    return std::nullopt;
}

// Puts a UI object where another one stands in the same parent space.
void PlaceAt(GameObject& object, const RectTransform& target, Vec2 offset) {
    if (auto* layout = object.GetComponent<RectTransform>()) {
        layout->anchorMin = target.anchorMin;
        layout->anchorMax = target.anchorMax;
        layout->anchoredPosition = target.anchoredPosition + offset;
    }
}

}  // namespace

bool Tutorial::isOn = false;

Tutorial::HandPlacement Tutorial::HandBeside(Vec2 buttonSize, bool onTheRightHalf) {
    // Half the width reaches the button's edge and kHandGap goes beyond it. A 200 by 100 button on
    // the right half gives x = 100 + 50 = 150, so the offset is (-150, -20) and the hand is
    // mirrored; on the left half it is (150, -20), not mirrored.
    const float x = buttonSize.x * 0.5f + kHandGap;
    return {{onTheRightHalf ? -x : x, -0.2f * buttonSize.y}, onTheRightHalf};
}

Tutorial::HandPlacement Tutorial::HandBeside(const RectTransform& button) {
    return HandBeside(button.sizeDelta, button.anchoredPosition.x > 0.0f);
}
Event<const std::vector<int>&> Tutorial::onPlayMerge;
Event<> Tutorial::onStopMerge;
const std::vector<int> Tutorial::kMergeSlots = {0, 6, 10};

void Tutorial::Awake() {
    const GameObject& root = Object().Root();
    _handPlayMerge = FindRef(root, handPlayMergePath_.Get());
    _handPlayPointButton = FindRef(root, handPlayPointButtonPath_.Get());
    _handPlayBuyPack = FindRef(root, handPlayBuyPackPath_.Get());
    _maskCircle = FindRef(root, maskCirclePath_.Get());
    _maskUnitPack = FindRef(root, maskUnitPackPath_.Get());
    _mainUI = FindComponentRef<MainUI>(root, mainUIPath_.Get());
    // The ring's scale is read once, before any shrink, because the tween leaves it at 1. Without
    // a ring the start scale stays (1, 1).
    if (const GameObject* mask = _maskCircle.Get())
        if (const GameObject* ring = mask->Find("ring")) maskStartScale_ = ring->transform.localScale;
    for (const ObjectRef& part : {_handPlayMerge, _handPlayPointButton, _handPlayBuyPack, _maskCircle, _maskUnitPack})
        SetShown(part, false);

    // The events are static and the callbacks hold this, so OnDestroy has to clear hub_, or a
    // later event would call into a destroyed guide.
    MainController::onPlayTutorialPointButtonFeature.Subscribe(hub_, [this](FeatureType f) { PlayPointButtonFeature(f); });
    MainController::onStopTutorialPointButtonFeature.Subscribe(hub_, [this] { StopPointButtonFeature(); });
    MainController::onPlayTutorialBuyUnitPack.Subscribe(hub_, [this] { PlayBuyUnitPack(); });
    MainController::onStopTutorialBuyUnitPack.Subscribe(hub_, [this] { StopBuyUnitPack(); });
}

void Tutorial::OnDestroy() {
    hub_.Clear();
    // A guide left running ends with its scene.
    isOn = false;
}

void Tutorial::PlayMerge() {
    // Set before the event, so its listeners already see a guide running; StopMerge clears it in
    // the same order.
    isOn = true;
    onPlayMerge.Raise(kMergeSlots);
    SetShown(_handPlayMerge, true);
}

void Tutorial::StopMerge() {
    isOn = false;
    onStopMerge.Raise();
    SetShown(_handPlayMerge, false);
}

void Tutorial::PlayPointButtonFeature(FeatureType featureType) {
    // A popup still shown (an announcement queued behind this one) is seen first: the hand
    // and its cover never show through a popup.
    if (const PopupManager* popups = GetWorld().FindComponent<PopupManager>(); popups && popups->AnyShown()) {
        StartRoutine(PointWhenPopupsClose(featureType));
        return;
    }
    MainUI* bar = _mainUI.Get();
    const auto id = ButtonOf(featureType);
    GameObject* target = bar && id ? bar->ButtonObject(*id) : nullptr;
    const auto* targetLayout = target ? target->GetComponent<RectTransform>() : nullptr;
    // Covers a missing bar, a feature without a button and a target without layout. Returning here
    // leaves isOn and the buttons as they were.
    if (!targetLayout) {
        Log::Error(std::string(LogMarker::Dev) + " no home button to point at for " + std::string(ToString(featureType)));
        return;
    }
    isOn = true;
    bar->DisableButtons();
    // Has to follow DisableButtons, which would otherwise switch the target off with the rest.
    if (auto* button = target->GetComponent<Button>()) button->SetInteractable(true);
    if (GameObject* mask = _maskCircle.Get()) {
        mask->SetActive(true);
        if (auto* cutout = mask->GetComponent<CutoutMaskUI>()) cutout->SetHole(target);
        if (GameObject* ring = mask->Find("ring")) {
            PlaceAt(*ring, *targetLayout, {});
            ring->SetLocalScale(maskStartScale_);
            GetWorld().Tweens().Start(tweens::ScaleTo(*ring, {1.0f, 1.0f}, kMaskShrinkSeconds));
        }
    }
    if (GameObject* hand = _handPlayPointButton.Get()) {
        const HandPlacement beside = HandBeside(*targetLayout);
        PlaceAt(*hand, *targetLayout, beside.offset);
        // Only the picture child is flipped, so the hand's own position is not affected. The x
        // scale is set outright to 1 or -1, which undoes the mirroring for an earlier button; y is
        // kept.
        if (GameObject* picture = hand->Find("picture"))
            picture->SetLocalScale({beside.mirrored ? -1.0f : 1.0f, picture->transform.localScale.y});
        hand->SetActive(true);
    }
}

Routine Tutorial::PointWhenPopupsClose(FeatureType featureType) {
    for (;;) {
        // Looked up anew each frame, so no pointer is held across the wait.
        const PopupManager* popups = GetWorld().FindComponent<PopupManager>();
        if (!popups || !popups->AnyShown()) break;
        co_await WaitFrame{};
    }
    // Nothing waits between the last check and this call, so the popup test there passes and no
    // second routine starts.
    PlayPointButtonFeature(featureType);
}

void Tutorial::StopPointButtonFeature() {
    isOn = false;
    SetShown(_handPlayPointButton, false);
    if (GameObject* mask = _maskCircle.Get()) {
        if (auto* cutout = mask->GetComponent<CutoutMaskUI>()) cutout->SetHole(nullptr);
        mask->SetActive(false);
    }
    if (MainUI* bar = _mainUI.Get()) bar->EnableButtons();
}

void Tutorial::PlayBuyUnitPack() {
    isOn = true;
    SetShown(_handPlayBuyPack, true);
    SetShown(_maskUnitPack, true);
}

void Tutorial::StopBuyUnitPack() {
    isOn = false;
    SetShown(_handPlayBuyPack, false);
    SetShown(_maskUnitPack, false);
}

}  // namespace korvane
