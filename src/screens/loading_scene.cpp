/*
 * Loads the profile and starts the services at once, then lets a timed routine choose and open the
 * next scene. The loading must come first, since the opening step reads the level and the day's
 * first access from the model. The circle found in Awake only decorates the wait: without it the
 * scene opens directly, and with it the shrink's completion opens it.
 */
#include "screens/loading_scene.h"

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"

namespace korvane {

void LoadingScene::Awake() {
    if (GameObject* circle = Object().GetWorld().FindActiveByName("circleLoading")) _circleLoading = circle->Ref();
}

void LoadingScene::Start() {
    Screen().keepAwake = true;
    Screen().targetFrameRate = 60;
    if (const Content* content = GetWorld().GetContent())
        LoadStartupData(*content);
    else
        Log::Error(std::string(LogMarker::Dev) + " no content: the game starts with an empty model");
    AdsManager::Instance();
    AudioManager::Instance().HandleAudioData();
    StartRoutine(LoadingSequence());
}

Routine LoadingScene::LoadingSequence() {
    co_await WaitSeconds{kWaitSeconds};
    // Looked up after the wait, since the circle may have been destroyed meanwhile.
    GameObject* circle = _circleLoading.Get();
    if (!circle) {
        OpenFirstScene(GetWorld());
        co_return;
    }
    TweenDef shrink;
    shrink.duration = kShrinkSeconds;
    shrink.ease = Ease::InBack;
    shrink.target = circle;
    const Vec2 from = circle->transform.localScale;
    const ObjectRef ref = circle->Ref();
    // Captures a reference that is checked each time, so an update after the circle is gone does
    // nothing. At t = 0.25 the circle has three quarters of its starting scale.
    shrink.update = [ref, from](float t) {
        if (GameObject* o = ref.Get()) o->SetLocalScale(from * (1.0f - t));
    };
    World& world = GetWorld();
    shrink.onComplete = [&world] { OpenFirstScene(world); };
    GetWorld().Tweens().Start(std::move(shrink));
}

void LoadingScene::OpenFirstScene(World& world) {
    world.LoadScene(std::string(MainModel::level <= 1 ? GameConstant::SCENE_GAME : GameConstant::SCENE_HOME));
    if (MainModel::isFirstAccessInDay()) MissionManager::DoMission(GameConstant::MISSION_KEY_LOGIN, 1);
}

}  // namespace korvane
