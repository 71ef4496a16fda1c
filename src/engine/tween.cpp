/*
 * Runs timed easings. Start stores a tween, Update adds the frame's time to it, and Apply turns
 * the elapsed time into a progress value for the update callback, taking delay, loops and yoyo
 * into account; Finish then marks it ended and calls onComplete. Callbacks may start or kill
 * tweens while the list is being walked, so ended tweens are only marked, and Compact erases them
 * once no walk is under way.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <tweeny/easing.h>

#include "engine/game_object.h"

namespace korvane {
namespace {

// Tweens end on step boundaries, allowing for float drift of 1/60 steps.
constexpr double kTweenTimeEpsilon = 1e-6;

template <class Curve>
float Run(const Curve& curve, float t) {
    // Running from 0 to 1 makes the result a blend factor; back and elastic curves can go outside
    // that range.
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    // Exact ends: some curves (the exponential ones) stop short of 0 and 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return Run(E::linear, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
    }
    // Reached only by a value outside the enumeration, which eases linearly.
    return t;
}

TweenHandle TweenManager::Start(TweenDef def) {
    // Kept apart from the ref, which alone could not tell a tween that never had a target from one
    // whose target was destroyed.
    const bool hasTarget = def.target != nullptr;
    const ObjectRef target = hasTarget ? def.target->Ref() : ObjectRef();
    tweens_.push_back(Tween{++nextId_, std::move(def), hasTarget, target, 0.0, true});
    return TweenHandle{nextId_};
}

bool TweenManager::Apply(Tween& tween) {
    const TweenDef& def = tween.def;
    const double playing = tween.elapsed - static_cast<double>(def.delay);
    // Still in the delay: with a delay of 0.5 and 0.4 elapsed, playing is -0.1 and the update
    // callback is not called.
    if (playing + kTweenTimeEpsilon < 0.0) return false;
    const bool forever = def.loops < 0;
    // 0 loops plays once, as 1 does; a negative count repeats forever.
    const int loops = std::max(def.loops, 1);
    const bool yoyo = def.loopType == LoopType::Yoyo;
    if (def.duration <= 0.0f) {
        // With no duration it jumps to its end value. A yoyo of 2 loops goes there and back, so it
        // ends at 0; one of 3 ends at 1. An endless one stays alive and reports its value on each
        // step.
        if (def.update) def.update(Evaluate(def.ease, yoyo && loops % 2 == 0 ? 0.0f : 1.0f));
        return !forever;
    }
    const double duration = def.duration;
    // Loops played, as a double: a tiny duration over a long time counts beyond any integer.
    const double done = std::floor((playing + kTweenTimeEpsilon) / duration);
    if (!forever && done >= static_cast<double>(loops)) {
        if (def.update) def.update(Evaluate(def.ease, yoyo && loops % 2 == 0 ? 0.0f : 1.0f));
        return true;
    }
    // With a duration of 0.5 and 0.8 played, done is 1 and local is 0.6, which a yoyo turns into
    // 0.4 on its way back. The clamp is needed because the epsilon can count a loop slightly
    // early, making the difference negative.
    auto local = static_cast<float>(std::clamp((playing - done * duration) / duration, 0.0, 1.0));
    if (yoyo && std::fmod(done, 2.0) == 1.0) local = 1.0f - local;
    if (def.update) def.update(Evaluate(def.ease, local));
    return false;
}

void TweenManager::Finish(Tween& tween) {
    // Cleared before the callback, so that code sees this tween as ended and cannot complete it a
    // second time.
    tween.alive = false;
    if (tween.def.onComplete) tween.def.onComplete();
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    // A completion may start or kill tweens: index the deque and hold off compaction.
    ++updating_;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = tweens_[i];
        if (tween.id != handle.id || !tween.alive) continue;
        // A tween on a destroyed object ends silently.
        if (complete && tween.def.loops >= 0 && (!tween.hasTarget || tween.target)) {
            // Moves to the end so that Apply reports the final value: a delay of 1 and 3 loops of
            // 0.5 give 2.5. Endless tweens have no end, so they are dropped without callbacks.
            tween.elapsed = static_cast<double>(tween.def.delay) +
                            static_cast<double>(tween.def.duration) * std::max(tween.def.loops, 1);
            Apply(tween);
            Finish(tween);
        }
        tween.alive = false;
    }
    --updating_;
    Compact();
}

void TweenManager::KillTarget(const GameObject* target, bool complete) {
    // Handles are gathered first because Kill can erase entries and run callbacks, which would
    // break this loop. One that an earlier completion already ended is skipped by Kill.
    std::vector<TweenHandle> matching;
    for (const auto& tween : tweens_)
        if (tween.alive && tween.hasTarget && tween.target.Get() == target) matching.push_back({tween.id});
    for (TweenHandle handle : matching) Kill(handle, complete);
}

bool TweenManager::IsActive(TweenHandle handle) const {
    // Ended tweens can still be in the list until it is compacted, so the id alone is not enough.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == handle.id && t.alive; });
}

int TweenManager::Count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.alive; }));
}

void TweenManager::Update(float deltaTime, float realDeltaTime) {
    ++updating_;
    // Fixed up front, so tweens started by callbacks get their first time on the next update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (!tween.alive) continue;
        // A tween on a destroyed object ends silently.
        if (tween.hasTarget && !tween.target) {
            tween.alive = false;
            continue;
        }
        tween.elapsed += static_cast<double>(tween.def.realTime ? realDeltaTime : deltaTime);
        if (Apply(tween)) Finish(tween);
    }
    --updating_;
    Compact();
}

void TweenManager::Compact() {
    // A counter, not a flag: a Kill called from within Update lowers it from 2 to 1, so nothing is
    // erased under the outer loop.
    if (updating_ > 0) return;
    std::erase_if(tweens_, [](const Tween& t) { return !t.alive; });
}

}  // namespace korvane
