/*
 * Plays animations on numbered tracks and poses a skeleton from them. Each track slot points at
 * its current entry; from there next_ leads to the queued entries and mixingFrom_ to those still
 * fading out. Update moves the times, switches to queued entries when their delays are reached and
 * queues notices, which Drain delivers at the end. Apply then blends the pose from those times,
 * lowest track first. entries_ owns the entries; an ended one stays allocated until Drain has
 * delivered its notices.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/skeleton/skeleton.h"

namespace korvane {
namespace {

// Track grows the table up to the index asked for, so this also bounds its size.
constexpr int kMaxTracks = 64;
// A huge step over a short loop fires at most this many loops' notices.
constexpr double kMaxLoopsPerUpdate = 10000.0;
// Guards against queues of zero-length entries switching forever within one update.
constexpr int kMaxSwitchesPerUpdate = 64;
// Relative: far beyond the rounding of track times, far below a step.
constexpr double kQuietMargin = 1e-9;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    defaultMix_ = data_->defaultMix;
    // Names are resolved to animation pointers once; a pair that names an unknown animation is
    // left out and gets the default mix.
    for (const auto& [names, seconds] : data_->mixes) {
        const Animation* from = data_->FindAnimation(names.first);
        const Animation* to = data_->FindAnimation(names.second);
        if (from && to) mixes_[{from, to}] = seconds;
    }
}

AnimationState::~AnimationState() = default;

bool AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = data_->FindAnimation(from);
    const Animation* b = data_->FindAnimation(to);
    if (!a || !b) {
        Log::Error(std::string(LogMarker::Dev) + " mix " + std::string(from) + " -> " + std::string(to) +
                   ": skeleton \"" + data_->name + "\" has no such animation");
        return false;
    }
    // One direction only: a mix for walk -> run leaves run -> walk as it was. Entries already made
    // keep the duration NewEntry copied into them.
    mixes_[{a, b}] = seconds;
    return true;
}

float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    const auto it = mixes_.find({&from, &to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error(std::string(LogMarker::Dev) + " animation track " + std::to_string(track) + " is out of range 0.." +
               std::to_string(kMaxTracks - 1));
    return false;
}

// The index must have passed ValidTrack, since a negative one would turn into a huge size here.
// The reference holds only until the table next grows.
TrackEntry*& AnimationState::Track(int track) {
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
    return tracks_[static_cast<std::size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

TrackEntry* AnimationState::Last(int track) const {
    TrackEntry* last = GetCurrent(track);
    while (last && last->next_) last = last->next_;
    return last;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* before) {
    entries_.push_back(std::make_unique<TrackEntry>(animation, track, loop));
    TrackEntry* entry = entries_.back().get();
    if (before) entry->mixDuration_ = GetMix(*before->animation_, animation);
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error(std::string(LogMarker::DesignerContent) + " skeleton \"" + data_->name + "\" has no animation \"" +
                   std::string(name) + "\"");
        return nullptr;
    }
    return SetAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* current = GetCurrent(track);
    // The queue must go first: once the current entry is replaced, nothing follows its next_ any
    // more, so the waiting entries would never be ended or released.
    if (current) DropQueue(*current);
    TrackEntry* entry = NewEntry(track, animation, loop, current);
    SetCurrent(track, entry);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error(std::string(LogMarker::DesignerContent) + " skeleton \"" + data_->name + "\" has no animation \"" +
                   std::string(name) + "\"");
        return nullptr;
    }
    return AddAnimation(track, *animation, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* last = Last(track);
    if (!last) {
        TrackEntry* entry = NewEntry(track, animation, loop, nullptr);
        if (delay <= 0.0f) {
            SetCurrent(track, entry);
            return entry;
        }
        // Waits on an empty entry, which holds the setup pose.
        last = NewEntry(track, Animation::Empty(), false, nullptr);
        SetCurrent(track, last);
        last->next_ = entry;
        entry->delay_ = delay;
        return entry;
    }
    TrackEntry* entry = NewEntry(track, animation, loop, last);
    const double duration = static_cast<double>(last->animation_->Duration());
    double end = duration;
    // A looping entry is followed at the end of the loop it is in: 5 s into a 2 s loop gives
    // (floor(2.5) + 1) * 2 = 6 s, and a delay of -0.5 makes that 5.5 s. The result is compared
    // with the track time of the entry before.
    if (last->loop_ && duration > 0.0) end = (std::floor(last->trackTime_ / duration) + 1.0) * duration;
    entry->delay_ = static_cast<float>(std::max(0.0, end + static_cast<double>(delay)));
    last->next_ = entry;
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* current = GetCurrent(track);
    if (current) DropQueue(*current);
    // The empty animation keys nothing, so during the mix every bone and colour value of the old
    // entry fades toward setup; UpdateTrack clears the track afterwards.
    TrackEntry* entry = NewEntry(track, Animation::Empty(), false, nullptr);
    entry->mixDuration_ = std::max(0.0f, mixDuration);
    SetCurrent(track, entry);
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(track, Animation::Empty(), false, delay);
    // Setting this late is enough: AddAnimation makes the entry current at once only on an empty
    // track, where there is nothing to fade from.
    if (entry) entry->mixDuration_ = std::max(0.0f, mixDuration);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    TrackEntry* current = GetCurrent(track);
    if (!current) return;
    DropQueue(*current);
    EndChain(current);
    tracks_[static_cast<std::size_t>(track)] = nullptr;
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < TrackCount(); ++track) ClearTrack(track);
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
    TrackEntry*& slot = Track(track);
    TrackEntry* current = slot;
    if (current) {
        Queue(*current, AnimationNoticeType::Interrupt);
        // The animation is remembered, not the entry, which may be released before Apply uses this
        // to reset attachments.
        entry->replaced_ = current->animation_;
        // Replaced before it ever played while fading in: fade from what it faded from.
        if (!current->updated_ && current->mixingFrom_) {
            // With A playing, setting B and then C before any update makes C fade from A, and B
            // just ends. B must let go of A first, or EndChain would end A too.
            TrackEntry* from = current->mixingFrom_;
            current->mixingFrom_ = nullptr;
            EndChain(current);
            current = from;
        }
        if (entry->mixDuration_ > 0.0f) {
            entry->mixingFrom_ = current;
            // Worked out when first posed (ApplyMixingFrom): a battle without drawing never needs it.
            current->keyedByNext_.clear();
        } else {
            EndChain(current);
        }
    }
    slot = entry;
    Queue(*entry, AnimationNoticeType::Start);
}

void AnimationState::DropQueue(TrackEntry& entry) {
    // A queued entry that never started still gets its End notice, without a Start before it; that
    // notice is also what lets Drain release it.
    for (TrackEntry* next = entry.next_; next; next = next->next_) Queue(*next, AnimationNoticeType::End);
    entry.next_ = nullptr;
}

// Ends the entry and everything it was still fading from, newest first. The caller has to drop its
// own pointer to the entry, because Drain will free it.
void AnimationState::EndChain(TrackEntry* entry) {
    while (entry) {
        TrackEntry* from = entry->mixingFrom_;
        entry->mixingFrom_ = nullptr;
        Queue(*entry, AnimationNoticeType::End);
        entry = from;
    }
}

void AnimationState::Update(float deltaTime) {
    // A step of no finite length moves nothing.
    const float scaled = deltaTime * timeScale_;
    const float delta = std::isfinite(scaled) ? std::max(0.0f, scaled) : 0.0f;
    for (int track = 0; track < TrackCount(); ++track)
        if (tracks_[static_cast<std::size_t>(track)]) UpdateTrack(track, delta);
    // Notices go out only after all tracks have moved, so a listener may change tracks without
    // disturbing the loop above.
    Drain();
}

// Each pass plays the current entry either to the end of the step or to the start of the queued
// one, which then gets what is left of the step.
void AnimationState::UpdateTrack(int track, float delta) {
    float remaining = delta;
    for (int switches = 0; switches < kMaxSwitchesPerUpdate; ++switches) {
        TrackEntry* entry = GetCurrent(track);
        if (!entry) return;
        const double step = static_cast<double>(remaining) * static_cast<double>(std::max(0.0f, entry->timeScale_));
        // Returning here also holds a frozen entry's fade and its queue, as both advance further
        // down.
        if (step <= 0.0) return;  // frozen
        entry->updated_ = true;
        AdvanceMixingFrom(*entry, remaining);
        const double newTime = entry->trackTime_ + step;
        TrackEntry* next = entry->next_;
        if (!next || newTime < static_cast<double>(next->delay_)) {
            QueueTimeNotices(*entry, newTime);
            entry->trackTime_ = newTime;
            break;
        }
        // The queued entry starts within this step; the rest of the step is its own.
        const double switchAt = std::max(entry->trackTime_, static_cast<double>(next->delay_));
        QueueTimeNotices(*entry, switchAt);
        entry->trackTime_ = switchAt;
        // Converts the unused track time back to unscaled seconds, as the next entry has its own
        // time scale. With 0.5 s left at scale 2, time 1.0 and a delay of 1.5, the step is 1.0 and
        // newTime 2.0, so 0.5 * 0.5 / 1.0 = 0.25 s remain.
        remaining = static_cast<float>(static_cast<double>(remaining) * (newTime - switchAt) / step);
        entry->next_ = nullptr;
        SetCurrent(track, next);
        if (remaining <= 0.0f) return;
    }
    // An empty entry that has finished fading the track out leaves it clear.
    TrackEntry* entry = GetCurrent(track);
    // The next_ test keeps the empty entry that AddAnimation puts on a vacant track while
    // something still waits behind it.
    if (entry && entry->IsEmptyAnimation() && !entry->mixingFrom_ && !entry->next_ &&
        entry->trackTime_ >= static_cast<double>(entry->mixDuration_))
        ClearTrack(track);
}

void AnimationState::AdvanceMixingFrom(TrackEntry& to, float delta) {
    TrackEntry* from = to.mixingFrom_;
    if (!from) return;
    // Goes down the chain first, so older fades advance, and may end, before this one. The fade
    // itself runs on the time scale of the entry fading in, not of the one fading out.
    AdvanceMixingFrom(*from, delta);
    // Entries fading out keep playing, but fire nothing.
    from->trackTime_ += static_cast<double>(delta) * static_cast<double>(std::max(0.0f, from->timeScale_));
    from->noticedTime_ = from->trackTime_;
    to.mixTime_ += delta * std::max(0.0f, to.timeScale_);
    if (to.mixTime_ >= to.mixDuration_) {
        to.mixingFrom_ = nullptr;
        EndChain(from);
    }
}

// noticedTime_ marks how far notices have been counted, so no stretch is counted twice. Before
// quietUntil_ nothing can be crossed and the search is skipped: in a 1 s loop counted to 0.1 with
// its next event at 0.4, an update to 0.2 returns early.
void AnimationState::QueueTimeNotices(TrackEntry& entry, double upTo) {
    const double from = entry.noticedTime_;
    if (upTo <= from) return;
    entry.noticedTime_ = upTo;
    if (upTo < entry.quietUntil_) return;
    QueueCrossedNotices(entry, from, upTo);
    entry.quietUntil_ = QuietUntil(entry);
}

// Gives a track time, not a time within the loop. A finished entry that does not loop has nothing
// more to report, hence infinity.
double AnimationState::QuietUntil(const TrackEntry& entry) {
    const double noticed = entry.noticedTime_;
    const double duration = static_cast<double>(entry.animation_->Duration());
    if (entry.loop_ && duration <= 0.0) return TrackEntry::kUnknown;  // completes every update
    const double start = entry.loop_ ? std::floor(noticed / duration) * duration : 0.0;
    if (!entry.loop_ && noticed >= duration) return std::numeric_limits<double>::infinity();
    // The next key of this play, else its end; a margin keeps a time that lands on it (or
    // rounds differently there) on the counting path.
    double next = start + duration;
    entry.animation_->Events().ForEachBetween(noticed - start, duration, [&](const SkeletonEvent& event) {
        next = std::min(next, start + static_cast<double>(event.time));
    });
    // The margin grows with the time, as rounding does: about 1e-9 s near the start, 1e-6 s at
    // 1000 s.
    return next - kQuietMargin * std::max(1.0, std::fabs(next));
}

void AnimationState::QueueCrossedNotices(TrackEntry& entry, double from, double upTo) {
    const EventTimeline& events = entry.animation_->Events();
    const double duration = static_cast<double>(entry.animation_->Duration());
    const auto fire = [&](const SkeletonEvent& event) { Queue(entry, AnimationNoticeType::Event, &event); };
    if (!entry.loop_ || duration <= 0.0) {
        events.ForEachBetween(from, std::min(upTo, duration), fire);
        if ((from < duration && upTo >= duration) || (entry.loop_ && duration <= 0.0))
            Queue(entry, AnimationNoticeType::Complete);
        return;
    }
    const double last = std::floor(upTo / duration);
    // When the cap applies, the oldest loops are the ones left out: going from loop 0 to loop
    // 50000 starts at 40000.
    const double first = std::max(from < 0.0 ? 0.0 : std::floor(from / duration), last - kMaxLoopsPerUpdate);
    // Counted in whole loops: far out, adding one to a double no longer moves it.
    const double span = last - first;
    // The range test also turns away a NaN span, which must not be cast to int.
    const int loops = span >= 0.0 && span <= kMaxLoopsPerUpdate ? static_cast<int>(span) : 0;
    // Going from 0.8 to 2.3 in a 1 s loop visits loops 0, 1 and 2: events from 0.8 to 1 and a
    // Complete, a whole loop and a Complete, then events up to 0.3 without one, as that loop's end
    // at 3 is not reached.
    for (int i = 0; i <= loops; ++i) {
        const double start = (first + i) * duration;
        events.ForEachBetween(from - start, std::min(upTo - start, duration), fire);
        const double end = start + duration;
        if (from < end && end <= upTo) Queue(entry, AnimationNoticeType::Complete);
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Timelines address their targets by index, which fits only a skeleton built from the same
    // data.
    if (&skeleton.Data() != data_.get()) {
        Log::Error(std::string(LogMarker::Dev) + " an animation state of \"" + data_->name +
                   "\" was applied to a skeleton of \"" + skeleton.Data().name + "\"");
        return;
    }
    // Every call starts from setup values, so a value no track keys any more returns to setup by
    // itself. Attachments are handled per entry below.
    skeleton.SetBonesToSetupPose();
    for (Slot& slot : skeleton.Slots()) slot.color = slot.Data().color;
    for (TrackEntry* entry : tracks_) {
        if (!entry) continue;
        if (!entry->applied_) {
            entry->applied_ = true;
            // Done once, when the entry is first posed: slots the replaced animation switched go
            // back to their setup attachment, or they would keep it where the new animation has no
            // key for them.
            if (entry->replaced_)
                for (const auto& timeline : entry->replaced_->Timelines())
                    if (timeline->Kind() == TimelineKind::Attachment) {
                        Slot& slot = skeleton.Slots()[static_cast<std::size_t>(timeline->Target())];
                        skeleton.SetAttachment(slot, slot.Data().attachment);
                    }
        }
        // The outgoing entries must be posed first, because the new one is blended over their
        // result.
        const float mix = entry->mixingFrom_ ? ApplyMixingFrom(*entry, skeleton) : 1.0f;
        entry->animation_->Apply(skeleton, entry->AnimationTime(), entry->alpha_ * mix, true);
    }
}

// Poses the chain of outgoing entries, oldest first, and returns how far the new one has faded in:
// 0.1 s into a 0.4 s mix gives 0.25.
float AnimationState::ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton) {
    TrackEntry& from = *to.mixingFrom_;
    const float fromWeight = from.mixingFrom_ ? ApplyMixingFrom(from, skeleton) : 1.0f;
    const float mix = to.mixDuration_ > 0.0f ? std::min(1.0f, to.mixTime_ / to.mixDuration_) : 1.0f;
    const float time = from.AnimationTime();
    const auto& timelines = from.animation_->Timelines();
    // SetCurrent empties this table when a fade begins, so a size that differs means it must be
    // worked out for the new pair.
    if (from.keyedByNext_.size() != timelines.size()) {
        from.keyedByNext_.assign(timelines.size(), 0);
        for (std::size_t i = 0; i < timelines.size(); ++i) from.keyedByNext_[i] = to.animation_->Keys(*timelines[i]) ? 1 : 0;
    }
    for (std::size_t i = 0; i < timelines.size(); ++i) {
        const Timeline& timeline = *timelines[i];
        if (timeline.Kind() == TimelineKind::Attachment) continue;
        // Values the new entry also keys are blended by it; the rest fade toward setup.
        const bool keyed = from.keyedByNext_[i];
        // At mix 0.25, a value only the old entry keys gets weight 0.75. One that both key is
        // applied in full and the new entry then takes 25 % of it; reducing it here too would
        // leave 0.75 * 0.75 = 0.56 of the old value and let the pose sag toward setup.
        timeline.Apply(skeleton, time, from.alpha_ * fromWeight * (keyed ? 1.0f : 1.0f - mix));
    }
    return mix;
}

void AnimationState::Queue(TrackEntry& entry, AnimationNoticeType type, const SkeletonEvent* event) {
    // Only marked here; the entry stays valid until Drain has delivered the notice and erased it.
    if (type == AnimationNoticeType::End) entry.ended_ = true;
    pending_.push_back({&entry, {type, event}});
}

void AnimationState::Drain() {
    // Nothing queued: no entry ended either since the last drain.
    if (draining_ || pending_.empty()) return;
    draining_ = true;
    // Listeners may queue more notices; they are delivered in this same pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied, and the loop runs by index, because a listener that queues a notice can make
        // pending_ reallocate.
        const Pending notice = pending_[i];
        if (notice.entry->listener_) {
            const AnimationListener listener = notice.entry->listener_;  // it may replace itself
            listener(*notice.entry, notice.notice);
        }
        notices_.Raise(*notice.entry, notice.notice);
    }
    pending_.clear();
    // Comes after the clear, when no pending notice points at an entry any more. Entries ended by
    // a listener were delivered in the loop too, so each one has had its End notice.
    std::erase_if(entries_, [](const std::unique_ptr<TrackEntry>& entry) { return entry->ended_; });
    draining_ = false;
}

}  // namespace korvane
