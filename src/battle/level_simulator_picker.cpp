/*
 * Runs a dialog that turns typed text into a level number and starts the simulator on it. OK and a
 * submit from the field share one handler; _levelPicked carries the choice between attempts,
 * starting from the simulator's current level. A refused entry leaves the box open, while an
 * accepted one hides it before the simulator starts.
 */
#include "battle/level_simulator_picker.h"

#include <charconv>
#include <string>

#include "battle/simulator.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "screens/audio_manager.h"

namespace korvane {

void LevelSimulatorPicker::Awake() {
    _levelPicked = Simulator::level;
    if (Button* ok = _btnOk.Get()) ok->onClick.Subscribe(buttons_, [this] { OKOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] {
        AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
        Hide();
    });
    if (InputField* field = _fieldLevel.Get()) field->onSubmit.Subscribe(buttons_, [this](const std::string&) { OKOnClick(); });
}

void LevelSimulatorPicker::OnDestroy() { buttons_.Clear(); }

void LevelSimulatorPicker::ShowLevelPicker() {
    if (Text* msg = _msg.Get()) msg->SetValue("");
    Object().SetActive(true);
    if (InputField* field = _fieldLevel.Get()) {
        field->placeholder = "0-" + std::to_string(MainModel::levelConfig.Count() - 1);
        field->SetValue("");
        field->Focus();
    }
}

void LevelSimulatorPicker::Hide() {
    if (InputField* field = _fieldLevel.Get()) field->Blur();
    Object().SetActive(false);
}

void LevelSimulatorPicker::OKOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    InputField* field = _fieldLevel.Get();
    const std::string typed = field ? field->Value() : std::string();
    if (!typed.empty()) {
        int value = 0;
        // Success needs both no error and every character consumed: 12a parses as 12 but stops
        // early, so it becomes -1 and fails the range check below.
        const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
        // The field takes digits only; a number too long for an int is no level either.
        _levelPicked = error == std::errc{} && end == typed.data() + typed.size() ? value : -1;
    }
    // With 20 levels, 0 to 19 pass; an empty table makes the upper bound -1 and refuses every
    // number.
    if (_levelPicked < 0 || _levelPicked > MainModel::levelConfig.Count() - 1) {
        if (Text* msg = _msg.Get()) msg->SetValue(kMsgNotValid);
        if (field) field->SetValue("");
        return;
    }
    Hide();
    Simulator::SimulateLevel(GetWorld(), _levelPicked);
}

}  // namespace korvane
