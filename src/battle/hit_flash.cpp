/*
 * Keeps one skeleton glowing for a tenth of a second and drops its pointer once the time is up.
 */
#include "battle/hit_flash.h"

#include "engine/skeleton/skeleton_animation.h"

namespace korvane {

void HitFlash::Strike(SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    // A hit during a flash starts it again.
    if (skeleton_ && skeleton_ != skeleton) skeleton_->Player().SetGlow(Color::Clear());
    // Step only darkens the figure held here, so a previous one has to be cleared first.
    skeleton_ = skeleton;
    left_ = kSeconds;
    skeleton->Player().SetGlow(kGlow);
}

void HitFlash::Step(float deltaTime) {
    if (!Showing()) return;
    left_ -= deltaTime;
    if (Showing() || !skeleton_) return;
    skeleton_->Player().SetGlow(Color::Clear());
    skeleton_ = nullptr;
}

}  // namespace korvane
