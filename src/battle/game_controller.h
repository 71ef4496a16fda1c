/*
 * Lets battle components work together without knowing one another: one calls a static command,
 * others subscribe to the static event it raises. The events outlive any single scene, so a
 * listener has to drop its subscriptions when it goes, as GamePlayScene does in OnDestroy.
 */
#pragma once

#include <any>
#include <string>

#include "data/enums.h"
#include "engine/event.h"

namespace korvane {

class ObjectKey;

// The battle scene's hub. Components announce through its commands, which change the
// model first and then raise the notification; listeners are called in subscription order.
class GameController {
public:
    static Event<> onStartBattle;
    static Event<> onEndBattle;
    static Event<PopupType, const std::any&> openPopupEvent;
    static Event<PopupType> closePopupEvent;
    static Event<Team> onEliminateUnit;
    static Event<int> onClaimBonusReward;
    static Event<> onUpdateMoneyInfo;
    static Event<> onLoadSceneHome;
    static Event<> onLoadSceneGame;
    static Event<const std::string&> onDoSkillTeamate;
    static Event<const std::string&> onExpireSkillTeamate;
    static Event<> onFreezeBattle;
    static Event<> onUnFreezeBattle;
    static Event<float> onCalculatePlaySoundProb;
    static Event<ObjectKey&> onPickUpKey;

    static void StartBattle();
    static void EndBattle();
    // The default is an empty std::any, a temporary that lives only until the call returns, so a
    // listener that needs the data later must copy it.
    static void OpenPopup(PopupType popupType, const std::any& data = {});
    static void ClosePopup(PopupType popupType);
    static void EliminateUnit(Team team);
    // Books money in the model and, unlike ClaimBonusReward, raises no event of the hub itself.
    static void GetReward(int gold, int diamond);
    static void ClaimBonusReward(int reward);
    static void NextLevel();
    static void LoadSceneHome();
    static void LoadSceneGame();
    static void DoSkillTeamate(const std::string& unitClass);
    static void ExpireSkillTeamate(const std::string& unitClass);
    static void FreezeBattle();
    static void UnFreezeBattle();
    static void CalculatePlaySoundProb(float prob);
    static void PickUpKey(ObjectKey& objectKey);
};

}  // namespace korvane
