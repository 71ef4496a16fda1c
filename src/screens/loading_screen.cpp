/*
 * Plays the transition clips and turns their events into scene loads. A hub event subscribed in
 * Follow plays an out-clip, the clip's event calls a load method, and a delayed routine shrinks
 * the circle before loading. Missing children are logged and then skipped at each use, but without
 * a clip player no event arrives to start a load.
 */
#include "screens/loading_screen.h"

#include "data/game_constant.h"
#include "engine/clip_player.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace korvane {
namespace {

ClipPlayer* PlayerOf(const ObjectRef& ref) {
    GameObject* object = ref.Get();
    return object ? object->GetComponent<ClipPlayer>() : nullptr;
}

void SetScale(const ObjectRef& ref, float scale) {
    if (GameObject* object = ref.Get()) object->SetLocalScale({scale, scale});
}

}  // namespace

void LoadingScreen::Awake() {
    for (auto [name, field] : {std::pair{"anim", &_anim}, {"circle", &_circle}, {"blockInput", &_blockInput}})
        if (GameObject* found = Object().Find(name))
            *field = found->Ref();
        else
            Log::Error(std::string(LogMarker::Dev) + " " + Object().Path() + " has no child \"" + name + "\"");
    if (ClipPlayer* player = PlayerOf(_anim))
        player->onEvent.Subscribe(subscriptions_, [this](const std::string& event) {
            if (event == "LoadSceneGame") LoadSceneGame();
            if (event == "LoadSceneHome") LoadSceneHome();
        });
}

// Zero scale hides the circle until a way out sets it back to one.
void LoadingScreen::Start() { SetScale(_circle, 0.0f); }

void LoadingScreen::OnDestroy() {
    subscriptions_.Clear();
    hub_.Clear();
}

// Clearing first means a repeated call replaces the earlier hubs, so one request does not start
// the transition twice.
void LoadingScreen::Follow(Event<>& loadSceneHome, Event<>& loadSceneGame) {
    hub_.Clear();
    loadSceneHome.Subscribe(hub_, [this] { TransiteOutHome(); });
    loadSceneGame.Subscribe(hub_, [this] { TransiteOutGame(); });
}

void LoadingScreen::TransiteIn() {
    if (ClipPlayer* player = PlayerOf(_anim)) player->Play(GameConstant::ANIM_SCENE_TRANSITION_IN);
}

void LoadingScreen::TransiteOut(std::string_view clip) {
    if (ClipPlayer* player = PlayerOf(_anim)) player->Play(clip);
    SetScale(_circle, 1.0f);
    if (GameObject* blocker = _blockInput.Get()) blocker->SetActive(true);
}

void LoadingScreen::TransiteOutGame() { TransiteOut(GameConstant::ANIM_SCENE_TRANSITION_OUT_GAME); }
void LoadingScreen::TransiteOutHome() { TransiteOut(GameConstant::ANIM_SCENE_TRANSITION_OUT_HOME); }

void LoadingScreen::LoadSceneGame() { StartRoutine(DelayedLoad(std::string(GameConstant::SCENE_GAME))); }
void LoadingScreen::LoadSceneHome() { StartRoutine(DelayedLoad(std::string(GameConstant::SCENE_HOME))); }

// Takes the name by value because the routine outlives its caller: the copy in the coroutine frame
// is still valid after the wait.
Routine LoadingScreen::DelayedLoad(std::string scene) {
    co_await WaitSeconds{kLoadDelaySeconds};
    GameObject* circle = _circle.Get();
    World& world = GetWorld();
    if (!circle) {
        world.LoadScene(scene);
        co_return;
    }
    TweenDef shrink;
    shrink.duration = kShrinkSeconds;
    shrink.ease = Ease::InBack;
    shrink.target = circle;
    const ObjectRef ref = circle->Ref();
    shrink.update = [ref](float t) { SetScale(ref, 1.0f - t); };
    // The closure needs its own copy of the name, as the routine ends here while the tween still
    // runs.
    shrink.onComplete = [&world, scene] { world.LoadScene(scene); };
    world.Tweens().Start(std::move(shrink));
}

}  // namespace korvane
