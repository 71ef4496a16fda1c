/*
 * Works out the gold for a lost battle, shows it and pays it when the popup starts, then leaves
 * two buttons that each load a scene. The pay does not depend on which button is pressed.
 */
#include "battle/popup_lose.h"

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "data/game_constant.h"
#include "economy/money_manager.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {

void PopupLose::Awake() {
    if (Button* home = _btnHome.Get()) home->onClick.Subscribe(buttons_, [this] { HomeOnClick(); });
    if (Button* retry = _btnRetry.Get()) retry->onClick.Subscribe(buttons_, [this] { RetryOnClick(); });
}

void PopupLose::Start() {
    const BattleField* field = BattleField::Instance;
    // At 10 gold a kill and 200 for losing, 7 dead enemies give 270; without a battle field only
    // the 200 remains.
    _goldReward = GameConstant::DEFAULT_REWARD_PER_UNIT * (field ? field->nBotUnitsDead() : 0) +
                  GameConstant::DEFAULT_REWARD_LOSE;
    if (Text* gold = _textGold.Get()) gold->SetValue("x" + std::to_string(_goldReward));
    GameController::GetReward(_goldReward, 0);
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->ShowMoneyBox();
    AudioManager::Instance().Play(GameConstant::AUDIO_LOSE);
}

void PopupLose::OnDestroy() { buttons_.Clear(); }

void PopupLose::HomeOnClick() { GameController::LoadSceneHome(); }

void PopupLose::RetryOnClick() { GameController::LoadSceneGame(); }

}  // namespace korvane
