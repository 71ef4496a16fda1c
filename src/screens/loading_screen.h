#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace korvane {

class ClipPlayer;

// The transition of the home and battle scenes: a clip that covers the screen before the
// next scene loads and uncovers it after. The out-clips end with an event that starts the
// delayed load ("LoadSceneGame" / "LoadSceneHome"), so the scene changes only once the
// screen is covered; an input blocker swallows touches meanwhile.
class LoadingScreen : public ComponentOf<LoadingScreen> {
public:
    static constexpr float kLoadDelaySeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.25f;

    void TransiteIn();
    void TransiteOutGame();
    void TransiteOutHome();
    void LoadSceneGame();
    void LoadSceneHome();
    // Plays the way out to home or to the battle whenever a scene's hub asks for it.
    void Follow(Event<>& loadSceneHome, Event<>& loadSceneGame);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TransiteOut(std::string_view clip);
    Routine DelayedLoad(std::string scene);

    ObjectRef _anim;
    ObjectRef _circle;
    ObjectRef _blockInput;
    Subscriptions subscriptions_;
    Subscriptions hub_;
};

}  // namespace korvane
