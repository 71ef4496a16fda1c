/*
 * Keeps a count of units per side and shows the player's share on two sliders and the counts on
 * two labels. The counts are read from the battle field in OnInit and afterwards only lowered by
 * the eliminate event, so OnInit has to run once the armies are on the field.
 */
#include "battle/fight_progress.h"

#include <string>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "engine/ui/slider.h"
#include "engine/text.h"

namespace korvane {
namespace {

void ShowValue(const Part<Slider>& bar, float value) {
    if (Slider* slider = bar.Get()) slider->SetValue(value);
}

void ShowCount(const Part<Text>& label, int count) {
    if (Text* text = label.Get()) text->SetValue(std::to_string(count));
}

}  // namespace

void FightProgress::Awake() {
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
    // With 6 blue and 2 red units the value is 0.75; two empty sides give 0.5 instead of a
    // division by zero.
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
