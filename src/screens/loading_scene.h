#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace korvane {

class World;

// The first scene's start-up: keeps the screen awake at 60 frames a second, loads the
// game data and the profile, starts advertising, applies the sound settings, and after two seconds and the
// loading circle's shrink opens the battle (levels 0 and 1) or the home scene.
class LoadingScene : public ComponentOf<LoadingScene> {
public:
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr float kShrinkSeconds = 0.25f;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LoadingSequence();
    static void OpenFirstScene(World& world);

    ObjectRef _circleLoading;
};

}  // namespace korvane
