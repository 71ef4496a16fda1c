/*
 * Handles jumps in track time and turns track time into a place within the animation.
 */
#include "engine/skeleton/track_entry.h"

#include <algorithm>
#include <cmath>

namespace korvane {

void TrackEntry::SetTrackTime(float time) {
    trackTime_ = std::max(0.0, static_cast<double>(time));
    // At time 0 nothing counts as noticed yet; a jump to 2 marks everything up to 2 as noticed.
    noticedTime_ = trackTime_ > 0.0 ? trackTime_ : -1.0;
    quietUntil_ = kUnknown;
}

float TrackEntry::AnimationTime() const {
    const double duration = static_cast<double>(animation_->Duration());
    // With a duration of 2, track time 5 gives 1 when looping and 2 when not.
    if (loop_ && duration > 0.0) return static_cast<float>(std::fmod(trackTime_, duration));
    return static_cast<float>(std::min(trackTime_, duration));
}

}  // namespace korvane
