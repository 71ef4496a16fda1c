#include "battle/hit_flash.h"

#include "engine/skeleton/skeleton_animation.h"

namespace korvane {

void HitFlash::Strike(SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    // A hit during a flash starts it again; the figure's own tint is the one from before.
    if (!Showing() || skeleton != skeleton_) own_ = skeleton->Player().Tint();
    skeleton_ = skeleton;
    left_ = kSeconds;
    skeleton->Player().SetTint(own_ * kTint);
}

void HitFlash::Step(float deltaTime) {
    if (!Showing()) return;
    left_ -= deltaTime;
    if (Showing() || !skeleton_) return;
    skeleton_->Player().SetTint(own_);
    skeleton_ = nullptr;
}

}  // namespace korvane
