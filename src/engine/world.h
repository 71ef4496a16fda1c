#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/pointer.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace korvane {

class AudioDevice;
class Component;
class Content;
class PhysicsWorld;
class PreferenceStore;
class Templates;
class World;

// Builds a scene's objects when the scene is loaded.
using SceneBuilder = std::function<void(World&)>;

// The live game: open scenes, the logic step, routines, tweens, pointer dispatch and the
// queues that keep removals and scene switches out of the middle of an update.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recently created one still alive).
    static World* Current();

    // Outside services, owned by the caller.
    void SetContent(Content* content) { content_ = content; }
    Content* GetContent() const { return content_; }
    void SetStore(PreferenceStore* store) { store_ = store; }
    PreferenceStore* Store() const { return store_; }
    // Where sound sources play; null plays nothing.
    void SetAudio(AudioDevice* audio) { audio_ = audio; }
    AudioDevice* Audio() const { return audio_; }
    // False when nothing will draw (headless runs): skeletons then keep their animation
    // timing, events and completions but skip posing their bones, and other work that
    // serves drawing alone (the battle's draw order) is left out.
    void SetPosesSkeletons(bool poses) { posesSkeletons_ = poses; }
    bool PosesSkeletons() const { return posesSkeletons_; }
    Templates& GetTemplates() { return *templates_; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Queued: the switch happens at the end of the current step (or at the next
    // ApplyPendingChanges).
    void LoadScene(std::string name);
    const std::string& ActiveSceneName() const { return active_->Name(); }
    Scene& ActiveScene() { return *active_; }
    // Objects that survive scene changes.
    void DontDestroyOnLoad(GameObject& object);
    // A new root object in the active scene.
    GameObject& CreateObject(std::string name);

    // Lookup over the open scenes (the survivors' scene last).
    GameObject* Find(std::string_view path) const;
    GameObject* FindActiveByName(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const Scene* scene : OpenScenes())
            for (const auto& root : scene->Roots())
                if (auto* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    std::vector<const Scene*> OpenScenes() const;

    // One logic step of deltaTime seconds of game time (scaled by TimeScale).
    void Step(float deltaTime);
    // Applies queued destructions and the queued scene switch.
    void ApplyPendingChanges();

    // The application lost (true) or regained (false) the foreground: window focus and
    // minimising on desktop, going to the background on a phone.
    Event<bool> onApplicationPause;
    // The back key (Esc on desktop).
    Event<> onBackKey;
    // A queued scene switch has built the new scene (its objects are awake).
    Event<const std::string&> onSceneLoaded;

    // Asks the app loop to end after the current step.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    float DeltaTime() const { return deltaTime_; }
    float RealDeltaTime() const { return realDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Game time since the world started.
    double Time() const { return time_; }
    std::uint64_t FrameCount() const { return frame_; }

    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    PointerDispatcher& Pointer() { return pointer_; }
    // Stepped after the component updates, before routines and tweens.
    PhysicsWorld& Physics() { return *physics_; }

    // While a build scope is open, Awake and OnEnable of new components wait until the
    // whole tree is built, so a component can look up objects built after it.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Templates;

    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    void Wake(Component& component);
    void StopRoutines(const Component& component);
    void ScheduleDestroy(GameObject& object);
    // Delivers OnDisable/OnDestroy to a subtree and stops its routines.
    void TearDown(GameObject& object);
    void ForgetDestroyedComponents();
    void FlushDestroyed();
    // An inactive root outside the open scenes, for loaded templates.
    GameObject& CreateHiddenRoot(std::string name);
    void SwitchScene();
    void StartPending();
    void UpdateComponents();

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> hidden_;
    std::unique_ptr<Templates> templates_;
    std::string pendingScene_;
    bool sceneQueued_ = false;
    bool quitRequested_ = false;

    std::vector<Component*> updateList_;   // woken components, in waking order
    std::vector<Component*> startQueue_;   // woken, not yet started
    std::vector<Component*> startSpare_;   // StartPending's other buffer, empty
    std::vector<Component*> wakeQueue_;    // added inside a build scope
    std::vector<ObjectRef> destroyQueue_;
    int buildDepth_ = 0;

    Content* content_ = nullptr;
    PreferenceStore* store_ = nullptr;
    AudioDevice* audio_ = nullptr;
    bool posesSkeletons_ = true;
    RoutineScheduler routines_;
    TweenManager tweens_;
    PointerDispatcher pointer_;
    std::unique_ptr<PhysicsWorld> physics_;
    World* previousCurrent_ = nullptr;

    float deltaTime_ = 0.0f;
    float realDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace korvane
