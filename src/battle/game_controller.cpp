/*
 * Defines the hub's static events and the commands around them. Many commands just pass their
 * arguments on to an event, while those for money, levels, keys and skills also call into the
 * model, and the freeze pair switches the battle field's flag.
 */
#include "battle/game_controller.h"

#include "battle/battle_field.h"
#include "data/main_model.h"
#include "data/unit_rarity_data.h"

namespace korvane {

Event<> GameController::onStartBattle;
Event<> GameController::onEndBattle;
Event<PopupType, const std::any&> GameController::openPopupEvent;
Event<PopupType> GameController::closePopupEvent;
Event<Team> GameController::onEliminateUnit;
Event<int> GameController::onClaimBonusReward;
Event<> GameController::onUpdateMoneyInfo;
Event<> GameController::onLoadSceneHome;
Event<> GameController::onLoadSceneGame;
Event<const std::string&> GameController::onDoSkillTeamate;
Event<const std::string&> GameController::onExpireSkillTeamate;
Event<> GameController::onFreezeBattle;
Event<> GameController::onUnFreezeBattle;
Event<float> GameController::onCalculatePlaySoundProb;
Event<ObjectKey&> GameController::onPickUpKey;

void GameController::StartBattle() { onStartBattle.Raise(); }
void GameController::EndBattle() { onEndBattle.Raise(); }
void GameController::OpenPopup(PopupType popupType, const std::any& data) { openPopupEvent.Raise(popupType, data); }
void GameController::ClosePopup(PopupType popupType) { closePopupEvent.Raise(popupType); }
void GameController::EliminateUnit(Team team) { onEliminateUnit.Raise(team); }
void GameController::GetReward(int gold, int diamond) { MainModel::GainMoney(gold, diamond); }

void GameController::ClaimBonusReward(int reward) {
    // The money is booked before the event goes out, so a listener that reads the model finds the
    // bonus included.
    MainModel::GainMoney(reward, 0);
    onClaimBonusReward.Raise(reward);
}

void GameController::NextLevel() {
    MainModel::UnlockNewLevel();
    UnitRarityData::Update();
}

void GameController::LoadSceneHome() { onLoadSceneHome.Raise(); }
void GameController::LoadSceneGame() { onLoadSceneGame.Raise(); }

void GameController::DoSkillTeamate(const std::string& unitClass) {
    // The event goes first here, because GamePlayScene::EnableButtons reads isFirstTimeShowSkill
    // while handling it and must do so before ShowSkillFirstTime runs.
    onDoSkillTeamate.Raise(unitClass);
    if (MainModel::isFirstTimeShowSkill) MainModel::ShowSkillFirstTime();
}

void GameController::ExpireSkillTeamate(const std::string& unitClass) { onExpireSkillTeamate.Raise(unitClass); }

void GameController::FreezeBattle() {
    // Listeners run before the flag changes, so during the event isFreeze still holds its former
    // value; UnFreezeBattle keeps the same order.
    onFreezeBattle.Raise();
    if (BattleField::Instance) BattleField::Instance->isFreeze = true;
}

void GameController::UnFreezeBattle() {
    onUnFreezeBattle.Raise();
    if (BattleField::Instance) BattleField::Instance->isFreeze = false;
}

void GameController::CalculatePlaySoundProb(float prob) { onCalculatePlaySoundProb.Raise(prob); }

void GameController::PickUpKey(ObjectKey& objectKey) {
    MainModel::AddKey();
    onPickUpKey.Raise(objectKey);
}

}  // namespace korvane
