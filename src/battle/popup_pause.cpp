#include "battle/popup_pause.h"

#include "battle/game_controller.h"
#include "data/scene_object_extensions.h"
#include "engine/clip_player.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/ui/button.h"

namespace korvane {

void PopupPause::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "btnContinue", btnContinuePath_);
    reader.Read(fields, "btnHome", btnHomePath_);
    reader.Read(fields, "btnRetry", btnRetryPath_);
    reader.Read(fields, "animTextTapToStart", animTextTapToStartPath_);
}

void PopupPause::Awake() {
    _btnContinue = FindRef(Object(), btnContinuePath_);
    _animTextTapToStart = FindComponentRef<ClipPlayer>(Object().Root(), animTextTapToStartPath_);
    if (GameObject* resume = _btnContinue.Get())
        if (auto* button = resume->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { ContinueOnClick(); });
    if (auto home = FindComponentRef<Button>(Object(), btnHomePath_))
        home->onClick.Subscribe(buttons_, [this] { HomeOnClick(); });
    if (auto retry = FindComponentRef<Button>(Object(), btnRetryPath_))
        retry->onClick.Subscribe(buttons_, [this] { RetryOnClick(); });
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

void PopupPause::ContinueOnClick() { GameController::ClosePopup(PopupType::Pause); }

void PopupPause::HomeOnClick() { GameController::LoadSceneHome(); }

void PopupPause::RetryOnClick() { GameController::LoadSceneGame(); }

}  // namespace korvane
