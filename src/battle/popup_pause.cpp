/*
 * Ties the battle's freeze to the popup's own visibility: enabling it freezes, disabling it
 * unfreezes, so the buttons only ask for the popup to close or a scene to load. The tap-to-start
 * animation is stopped and restarted along with it.
 */
#include "battle/popup_pause.h"

#include "battle/game_controller.h"
#include "data/scene_object_extensions.h"
#include "engine/clip_player.h"
#include "engine/find_ref.h"
#include "engine/ui/button.h"

namespace korvane {

void PopupPause::Awake() {
    // Looked up by path from the root object, not among the popup's own parts, and null-checked at
    // each use.
    _animTextTapToStart = FindComponentRef<ClipPlayer>(Object().Root(), animTextTapToStartPath_.Get());
    if (GameObject* resume = _btnContinue.Get())
        if (auto* button = resume->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { ContinueOnClick(); });
    if (Button* home = _btnHome.Get()) home->onClick.Subscribe(buttons_, [this] { HomeOnClick(); });
    if (Button* retry = _btnRetry.Get()) retry->onClick.Subscribe(buttons_, [this] { RetryOnClick(); });
}

void PopupPause::OnEnable() {
    GameController::FreezeBattle();
    if (ClipPlayer* anim = _animTextTapToStart.Get()) anim->Stop();
}

void PopupPause::OnDisable() {
    // Leaving the scene tears the popup down too; the battle it froze is gone by then.
    if (Object().IsDestroyed()) return;
    GameController::UnFreezeBattle();
    if (ClipPlayer* anim = _animTextTapToStart.Get()) anim->Play(anim->autoPlay);
    if (GameObject* resume = _btnContinue.Get()) SceneObjectExtensions::EliminateAnim(*resume);
}

void PopupPause::OnDestroy() { buttons_.Clear(); }

// Only asks for the popup to close; the unfreezing is left to OnDisable.
void PopupPause::ContinueOnClick() { GameController::ClosePopup(PopupType::Pause); }

void PopupPause::HomeOnClick() { GameController::LoadSceneHome(); }

void PopupPause::RetryOnClick() { GameController::LoadSceneGame(); }

}  // namespace korvane
