/*
 * Shows one text in a box and hides it again from a timed routine, with a flag that turns away
 * calls made in between.
 */
#include "screens/message_manager.h"

#include "engine/log.h"
#include "engine/text.h"

namespace korvane {

void MessageManager::Awake() {
    Singleton<MessageManager>::Awake();
    // The base Awake may have destroyed this object, so its box is left alone.
    if (Object().IsDestroyed()) return;
    _boxMessage.SetActive(false);
}

void MessageManager::Show(std::string_view message) {
    if (_isShowing) return;
    Log::Info("message: " + std::string(message));
    if (Text* text = _message.Get()) text->SetValue(std::string(message));
    _boxMessage.SetActive(true);
    _isShowing = true;
    StartRoutine(HideAfterDuration());
}

Routine MessageManager::HideAfterDuration() {
    co_await WaitSeconds{_animDuration.Get()};
    _boxMessage.SetActive(false);
    _isShowing = false;
}

}  // namespace korvane
