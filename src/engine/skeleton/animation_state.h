#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/skeleton/animation_notice.h"
#include "engine/skeleton/track_entry.h"

namespace korvane {

class Skeleton;
class SkeletonData;

// Plays animations of one skeleton data on numbered tracks. Each track has a current entry
// and a queue; a new entry fades in over the one it replaces for the mix duration. Higher
// tracks apply over lower ones.
//
// Each frame: Update(dt), then Apply(skeleton), then Skeleton::UpdateWorldTransform().
// Notices (start, interrupt, end, complete, events) are queued while the state works and
// delivered after Update, so a listener may call SetAnimation and the like. Notices caused
// by calls from outside a listener wait for the next Update.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *data_; }

    // Mix durations: the default (the skeleton file's "mix", else 0), and per pair.
    float DefaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
    // False (and logged) when either animation is unknown.
    bool SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation& from, const Animation& to) const;

    // Multiplies every track's time; 0 freezes the state.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Plays an animation now, dropping the track's queue; the current entry fades out over
    // the mix duration. Null (logged) for an unknown animation.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues an animation after the track's last entry: it starts `delay` seconds after that
    // entry's end (the end of its current loop when it loops); a negative delay starts it
    // earlier, overlapping the mix. On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Fades the track back to the setup pose over mixDuration, then clears it.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Ends the track's entries at once; the track no longer poses the skeleton.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // Entries alive: current, fading out, queued, or ended with the End notice not yet
    // delivered.
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    // Advances every track by deltaTime seconds (times the time scales), queues the events
    // and completes crossed, then delivers the notices.
    void Update(float deltaTime);
    // Poses the skeleton: from its setup pose (bones and slot colours), every track in
    // order. Attachments change only where a current animation keys them, and go back to
    // the setup attachment where the animation an entry replaced keyed them.
    void Apply(Skeleton& skeleton);

    // Every entry's notices, after the entry's own listener.
    Event<TrackEntry&, const AnimationNotice&>& Notices() { return notices_; }

private:
    struct Pending {
        TrackEntry* entry;
        AnimationNotice notice;
    };

    TrackEntry* NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* before);
    bool ValidTrack(int track) const;
    TrackEntry*& Track(int track);
    TrackEntry* Last(int track) const;
    // Makes entry the current one of its track; it fades in over the old current when its
    // mix duration is above 0.
    void SetCurrent(int track, TrackEntry* entry);
    void DropQueue(TrackEntry& entry);
    void EndChain(TrackEntry* entry);
    void UpdateTrack(int track, float delta);
    void AdvanceMixingFrom(TrackEntry& to, float delta);
    // Queues the events and completes crossed since the entry's last notices, up to upTo.
    void QueueTimeNotices(TrackEntry& entry, double upTo);
    void QueueCrossedNotices(TrackEntry& entry, double from, double upTo);
    static double QuietUntil(const TrackEntry& entry);
    float ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton);
    void Queue(TrackEntry& entry, AnimationNoticeType type, const SkeletonEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    float defaultMix_ = 0.0f;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
    float timeScale_ = 1.0f;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<Pending> pending_;
    bool draining_ = false;
    Event<TrackEntry&, const AnimationNotice&> notices_;
};

}  // namespace korvane
