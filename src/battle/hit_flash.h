#pragma once

#include "engine/render/color.h"

namespace korvane {

class SkeletonAnimation;

// A struck soldier's short flash: Strike lights the figure up with a white glow added over
// its own colours, so it reads on either side's colours; Step counts it down and puts the
// light out when the time is up. Only the look changes.
class HitFlash {
public:
    static constexpr float kSeconds = 0.1f;
    static constexpr Color kGlow{255, 255, 255, 230};

    void Strike(SkeletonAnimation* skeleton);
    void Step(float deltaTime);
    bool Showing() const { return left_ > 0.0f; }

private:
    SkeletonAnimation* skeleton_ = nullptr;
    float left_ = 0.0f;
};

}  // namespace korvane
