/*
 * Turns open and close requests from the two hubs into activating and hiding child objects.
 * Opening stores the shared data, activates the popup and sets its content's scale; closing clears
 * the data and either hides the popup at once or shrinks it first. Both closing paths end by
 * counting the popups still shown, which decides whether the money buttons come back.
 */
#include "screens/popup_manager.h"

#include <algorithm>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "economy/money_manager.h"
#include "engine/find_ref.h"
#include "engine/log.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Guards the array index: a value cast from outside the enum's range would otherwise read past
// popups_.
bool IsMember(PopupType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < PopupManager::kTypeCount;
}

// Pause and the congratulation popup show and hide without animation.
bool IsPlain(PopupType type) { return type == PopupType::Pause || type == PopupType::Congratulation; }

}  // namespace

std::any PopupManager::popupData;

PopupManager::Opening PopupManager::OpeningOf(PopupType type) {
    switch (type) {
        case PopupType::Win:
        case PopupType::Lose:
        case PopupType::UnlockFeature:
        case PopupType::UnlockUnit:
        case PopupType::Spin: return Opening::Full;
        case PopupType::Treasure: return Opening::Fixed;
        case PopupType::Pause:
        case PopupType::Congratulation: return Opening::Plain;
        default: return Opening::Pop;
    }
}

bool PopupManager::DrainsAnnouncements(PopupType type) {
    switch (type) {
        case PopupType::RecruitCamp:
        case PopupType::Shop:
        case PopupType::Spin:
        case PopupType::DailyReward:
        case PopupType::Mission:
        case PopupType::Treasure: return true;
        default: return false;
    }
}

void PopupManager::Awake() {
    // The lookup goes by the type's name, so a popup this scene lacks leaves an empty reference,
    // and requests for it open nothing.
    for (int i = 0; i < kTypeCount; ++i) popups_[static_cast<std::size_t>(i)] = FindRef(Object(), ToString(PopupType(i)));
    _blockInput = FindRef(Object(), "blockInput");
    GameController::openPopupEvent.Subscribe(hubs_, [this](PopupType t, const std::any& d) { OnOpenPopup(t, d); });
    GameController::closePopupEvent.Subscribe(hubs_, [this](PopupType t) { OnClosePopup(t); });
    MainController::openPopupEvent.Subscribe(hubs_, [this](PopupType t, const std::any& d) { OnOpenPopup(t, d); });
    MainController::closePopupEvent.Subscribe(hubs_, [this](PopupType t) { OnClosePopup(t); });
}

void PopupManager::OnDestroy() { hubs_.Clear(); }

GameObject* PopupManager::PopupOf(PopupType type) const {
    return IsMember(type) ? popups_[static_cast<std::size_t>(type)].Get() : nullptr;
}

// The input blocker is a child too, and is left out so that it doesn't count as an open popup.
bool PopupManager::IsShownPopup(const GameObject& child) const {
    return child.ActiveSelf() && !child.IsDestroyed() && &child != _blockInput.Get();
}

int PopupManager::nPopupOpening() const {
    int shown = 0;
    for (const auto& child : Object().Children()) {
        if (!IsShownPopup(*child)) continue;
        Log::Info("PopupManager: " + child->Name() + " is open");
        ++shown;
    }
    return shown;
}

bool PopupManager::AnyShown() const {
    const auto& children = Object().Children();
    return std::any_of(children.begin(), children.end(), [this](const auto& child) { return IsShownPopup(*child); });
}

GameObject* PopupManager::TopPopup() const {
    const auto& children = Object().Children();
    // Walks backwards because later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->ActiveSelf() && !(*it)->IsDestroyed() && it->get() != _blockInput.Get()) return it->get();
    return nullptr;
}

void PopupManager::OpenPopup(PopupType type, const std::any& data) {
    if (!IsMember(type)) {
        Log::Error("===========PopupManager: PopupType is not set");
        return;
    }
    GameObject* popup = PopupOf(type);
    if (!popup) {
        Log::Info("PopupManager: this scene has no " + std::string(ToString(type)) + " popup; nothing opens");
        return;
    }
    // Must be set before SetActive, since popups read it while they are being enabled.
    popupData = data;
    popup->SetActive(true);
    if (!IsPlain(type))
        if (GameObject* content = popup->Find("content")) {
            switch (OpeningOf(type)) {
                case Opening::Pop: {
                    // Starts from nothing and grows to 0.87 of full size in a quarter of a second.
                    content->SetLocalScale({0.0f, 0.0f});
                    TweenDef pop = tweens::ScaleTo(*content, {kPopScale, kPopScale}, kAnimSeconds);
                    pop.ease = Ease::OutBack;
                    GetWorld().Tweens().Start(std::move(pop));
                    break;
                }
                // An animated close leaves the content at zero scale, so types that open without a
                // tween need their scale set here or they would reopen invisible.
                case Opening::Full: content->SetLocalScale({1.0f, 1.0f}); break;
                case Opening::Fixed: content->SetLocalScale({kPopScale, kPopScale}); break;
                case Opening::Plain: break;
            }
        }
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->DisableButtons();
}

void PopupManager::ClosePopup(PopupType type) {
    GameObject* popup = PopupOf(type);
    if (!popup) return;
    // The data is shared, so closing one popup clears it even if another is still open; a popup
    // that needs it longer keeps a copy.
    popupData.reset();
    if (IsPlain(type)) {
        popup->SetActive(false);
        EnableMoneyButtonsIfNoneOpen(*this);
        return;
    }
    // Stays on during the shrink; FinishClosing turns it off, also when there is no content to
    // shrink.
    if (GameObject* blocker = _blockInput.Get()) blocker->SetActive(true);
    GameObject* content = popup->Find("content");
    if (!content) {
        FinishClosing(type);
        return;
    }
    TweenDef shrink = tweens::ScaleTo(*content, {0.0f, 0.0f}, kAnimSeconds);
    shrink.ease = Ease::InBack;
    const ObjectRef self = Object().Ref();
    // The manager may be destroyed before the tween completes, so the reference is tested before
    // any member is used.
    shrink.onComplete = [self, this, type] {
        if (self) FinishClosing(type);
    };
    GetWorld().Tweens().Start(std::move(shrink));
}

void PopupManager::FinishClosing(PopupType type) {
    // Hidden before the count at the end, or this popup would count itself and keep the money
    // buttons off.
    if (GameObject* popup = PopupOf(type)) popup->SetActive(false);
    if (GameObject* blocker = _blockInput.Get()) blocker->SetActive(false);
    // Comes before the button check, so a popup shown at once by the announcement is counted and
    // the buttons stay off.
    if (DrainsAnnouncements(type)) MainController::AnnounceNextUnitUnlock();
    EnableMoneyButtonsIfNoneOpen(*this);
}

void PopupManager::EnableMoneyButtonsIfNoneOpen(const PopupManager& manager) {
    if (manager.nPopupOpening() > 0) return;
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->EnableButtons();
}

}  // namespace korvane
