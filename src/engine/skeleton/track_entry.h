#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/animation_notice.h"

namespace korvane {

// One animation playing (or queued) on a track of an AnimationState. Owned by the state;
// a pointer to it stays valid until its End notice has been delivered.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop)
        : animation_(&animation), empty_(&animation == &Animation::Empty()), track_(track), loop_(loop) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation& GetAnimation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->Name(); }
    bool IsEmptyAnimation() const { return empty_; }
    int TrackIndex() const { return track_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) {
        loop_ = loop;
        quietUntil_ = kUnknown;
    }

    // Seconds played since it started, scaled by the time scales.
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Jumps to a time; events and completes in between are not fired.
    void SetTrackTime(float time);
    // Where in its animation it is: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // True once the animation has played to its end at least once.
    bool IsComplete() const { return trackTime_ >= static_cast<double>(animation_->Duration()); }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Weight of this entry over the tracks below it, 0..1.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    // For a queued entry: when it starts, in seconds of the entry before it.
    float Delay() const { return delay_; }
    // Seconds over which it fades in over the entry it replaces.
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds; }
    float MixTime() const { return mixTime_; }

    // The entry it is fading in over, if any.
    TrackEntry* MixingFrom() const { return mixingFrom_; }
    // The entry queued after it, if any.
    TrackEntry* Next() const { return next_; }

    // Receives this entry's notices before the state's own listeners.
    void SetListener(AnimationListener listener) { listener_ = std::move(listener); }

private:
    friend class AnimationState;

    const Animation* animation_;
    bool empty_;  // animation_ is the empty animation, asked every update
    int track_;
    bool loop_;
    double trackTime_ = 0.0;
    double noticedTime_ = -1.0;  // notices are queued up to this track time; -1 before any
    // Up to (not at) this track time no event or complete follows noticedTime_: the state
    // advances the time alone. kUnknown until worked out after queueing notices.
    static constexpr double kUnknown = -1.0e300;
    double quietUntil_ = kUnknown;
    float timeScale_ = 1.0f;
    float alpha_ = 1.0f;
    float delay_ = 0.0f;
    float mixDuration_ = 0.0f;
    float mixTime_ = 0.0f;
    TrackEntry* mixingFrom_ = nullptr;
    TrackEntry* next_ = nullptr;
    const Animation* replaced_ = nullptr;  // the animation it replaced on its track
    std::vector<char> keyedByNext_;        // while mixing out: per timeline, the new entry keys it too
    AnimationListener listener_;
    bool updated_ = false;
    bool applied_ = false;
    bool ended_ = false;
};

}  // namespace korvane
