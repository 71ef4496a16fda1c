#include "screens/message_manager.h"

#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/text.h"

namespace korvane {

void MessageManager::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "boxMessage", boxPath_);
    reader.Read(fields, "message", messagePath_);
    reader.Read(fields, "animDuration", _animDuration);
}

void MessageManager::Awake() {
    Singleton<MessageManager>::Awake();
    if (Object().IsDestroyed()) return;
    _boxMessage = FindRef(Object(), boxPath_);
    _message = FindComponentRef<Text>(Object(), messagePath_);
    if (GameObject* box = _boxMessage.Get()) box->SetActive(false);
}

void MessageManager::Show(std::string_view message) {
    if (_isShowing) return;
    Log::Info("message: " + std::string(message));
    if (Text* text = _message.Get()) text->SetValue(std::string(message));
    if (GameObject* box = _boxMessage.Get()) box->SetActive(true);
    _isShowing = true;
    StartRoutine(HideAfterDuration());
}

Routine MessageManager::HideAfterDuration() {
    co_await WaitSeconds{_animDuration};
    if (GameObject* box = _boxMessage.Get()) box->SetActive(false);
    _isShowing = false;
}

}  // namespace korvane
