#include "battle/fight_progress.h"

#include <nlohmann/json.hpp>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "engine/find_ref.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/ui/slider.h"
#include "engine/text.h"

namespace korvane {
namespace {

void ShowValue(const ObjectRef& object, float value) {
    if (GameObject* o = object.Get())
        if (auto* slider = o->GetComponent<Slider>()) slider->SetValue(value);
}

void ShowCount(const ObjectRef& object, int count) {
    if (GameObject* o = object.Get())
        if (auto* text = o->GetComponent<Text>()) text->SetValue(std::to_string(count));
}

}  // namespace

void FightProgress::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "progress", progressPath_);
    reader.Read(fields, "iconFight", iconFightPath_);
    reader.Read(fields, "textBlueCount", textBluePath_);
    reader.Read(fields, "textRedCount", textRedPath_);
}

void FightProgress::Awake() {
    GameObject& root = Object();
    _progress = FindRef(root, progressPath_);
    _iconFight = FindRef(root, iconFightPath_);
    _textBlueCount = FindRef(root, textBluePath_);
    _textRedCount = FindRef(root, textRedPath_);
    GameController::onEliminateUnit.Subscribe(hub_, [this](Team team) { UpdateProgress(team); });
}

void FightProgress::Init() {
    OnInit();
    OnDisplay();
}

void FightProgress::OnInit() {
    const BattleField* field = BattleField::Instance;
    _blueCount = field ? static_cast<int>(field->playerUnits.size()) : 0;
    _redCount = field ? static_cast<int>(field->botUnits.size()) : 0;
    Recompute();
}

void FightProgress::Recompute() {
    const int total = _blueCount + _redCount;
    _value = total > 0 ? static_cast<float>(_blueCount) / static_cast<float>(total) : 0.5f;
}

void FightProgress::OnDisplay() {
    ShowValue(_progress, _value);
    ShowValue(_iconFight, _value);
    ShowCount(_textBlueCount, _blueCount);
    ShowCount(_textRedCount, _redCount);
}

void FightProgress::UpdateProgress(Team team) {
    if (team == Team::Bot)
        --_redCount;
    else
        --_blueCount;
    Recompute();
    OnDisplay();
}

}  // namespace korvane
