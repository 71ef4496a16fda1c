#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/object_ref.h"

namespace korvane {

class GameObject;

// Easing curves (evaluated through tweeny).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]; back and elastic curves overshoot past 0 and 1.
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// How to run one tween. update receives the eased progress, 0 at the start value and
// 1 at the end value.
struct TweenDef {
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;  // ignore the world's time scale (popups over a paused game)
    GameObject* target = nullptr;  // killed with this object
    std::function<void(float)> update;
    std::function<void()> onComplete;
};

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class TweenManager {
public:
    TweenHandle Start(TweenDef def);
    // Stops a tween; with complete, it jumps to its end value and runs its completion.
    void Kill(TweenHandle handle, bool complete = false);
    void KillTarget(const GameObject* target, bool complete = false);
    bool IsActive(TweenHandle handle) const;
    int Count() const;

    void Update(float deltaTime, float realDeltaTime);

private:
    struct Tween {
        std::uint64_t id;
        TweenDef def;
        bool hasTarget;
        ObjectRef target;
        double elapsed;  // including the delay; double keeps long runs of 1/60 steps exact
        bool alive;
    };
    // Applies the tween at its elapsed time; returns true when it has finished.
    static bool Apply(Tween& tween);
    static void Finish(Tween& tween);
    void Compact();

    std::deque<Tween> tweens_;
    std::uint64_t nextId_ = 0;
    int updating_ = 0;
};

}  // namespace korvane
