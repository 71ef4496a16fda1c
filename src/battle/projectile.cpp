/*
 * Freezes and thaws a shot with the battle through GameController's events. Awake finds the body
 * and subscribes, and Start takes the sound settings as they stand when the shot appears.
 */
#include "battle/projectile.h"

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace korvane {

void Projectile::Awake() {
    if (auto* body = Object().GetComponent<Rigidbody2D>()) _rigidbody = ComponentRef<Rigidbody2D>(Object().Ref(), body);
    GameController::onFreezeBattle.Subscribe(hub_, [this] { Freeze(); });
    GameController::onUnFreezeBattle.Subscribe(hub_, [this] { UnFreeze(); });
    GameController::onCalculatePlaySoundProb.Subscribe(hub_, [this](float p) { UpdatePlaySoundProb(p); });
}

void Projectile::Start() {
    if (MainModel::soundState == 0) MuteSounds();
    // Later changes arrive through onCalculatePlaySoundProb; this gives a new shot the current
    // value.
    if (BattleField::Instance) _playSoundProb = BattleField::Instance->playSoundProb;
}

void Projectile::Freeze() {
    _isFreeze = true;
    if (Rigidbody2D* body = Body()) body->SetSimulated(false);
}

void Projectile::UnFreeze() {
    _isFreeze = false;
    // The frozen flag is cleared in any case, but a body whose CanResume says no stays out of the
    // simulation.
    if (Rigidbody2D* body = Body(); body && CanResume()) body->SetSimulated(true);
}

}  // namespace korvane
