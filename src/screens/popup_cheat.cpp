/*
 * Runs the tester panel's three buttons. OK and Clear both pass the password check before they
 * touch the store; OK then validates the key and number, writes it, and rebuilds the model and
 * scene from what was stored. Each refusal leaves the store unchanged and puts its reason in the
 * message label.
 */
#include "screens/popup_cheat.h"

#include <charconv>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "engine/preference_store.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/profile_saver.h"
#include "screens/run_state.h"

namespace korvane {
namespace {

// The default is the one testers have always used; a build for players sets its own.
constexpr std::string_view kPasswordSetting = "tester-password";
constexpr std::string_view kDefaultPassword = "tazb";

// A missing field reads as empty text, which the checks below treat like a field left blank.
std::string ValueOf(const Part<InputField>& field) {
    const InputField* input = field.Get();
    return input ? input->Value() : std::string();
}

}  // namespace

void PopupCheat::Awake() {
    if (Button* ok = _btnOk.Get()) ok->onClick.Subscribe(buttons_, [this] { OkOnClick(); });
    if (Button* clear = _btnClear.Get()) clear->onClick.Subscribe(buttons_, [this] { ClearDataOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupCheat::OnDestroy() { buttons_.Clear(); }

// Removes the message left from the last time the panel was shown.
void PopupCheat::OnEnable() { ShowMessage(""); }

void PopupCheat::ShowMessage(const std::string& text) {
    if (Text* label = _msg.Get()) label->SetValue(text);
}

bool PopupCheat::PasswordIsRight() {
    if (ValueOf(_fieldPass) == Settings::Current().GetString(kPasswordSetting, kDefaultPassword)) return true;
    ShowMessage(kMsgWrongPass);
    for (const Part<InputField>* field : {&_fieldKey, &_fieldValue, &_fieldPass})
        if (InputField* input = field->Get()) input->SetValue("");
    return false;
}

void PopupCheat::OkOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!PasswordIsRight()) return;
    const std::string key = ValueOf(_fieldKey);
    const std::string text = ValueOf(_fieldValue);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to consume the whole text: "12" passes, while "12a" stops at the "a" and is
    // refused. Empty text, a leading space or plus sign, and numbers too large for an int are
    // refused too.
    if (key.empty() || error != std::errc{} || end != text.data() + text.size()) {
        ShowMessage(kMsgNotANumber);
        return;
    }
    // A key that already holds text keeps it, as a number would replace the kind its readers
    // expect.
    if (PrefsExtension::Store().Read(key).kind == PreferenceStore::Value::Kind::Text) {
        ShowMessage(kMsgTextKey);
        return;
    }
    ShowMessage("");
    // What this run has not saved yet is kept: the value lands on the current profile.
    ProfileSaver::SaveNow();
    PrefsExtension::SetInt(key, value);
    // Reading the model back after the write lets the reloaded scene start from the new value.
    MainModel::LoadGame();
    World& world = GetWorld();
    world.LoadScene(world.ActiveSceneName());
}

void PopupCheat::ClearDataOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!PasswordIsRight()) return;
    PrefsExtension::Store().DeleteAll();
    StartNewPlayer(GetWorld());
}

void PopupCheat::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Cheat);
}

}  // namespace korvane
