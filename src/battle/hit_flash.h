#pragma once

#include "engine/render/color.h"

namespace korvane {

class SkeletonAnimation;

// A struck soldier's short red tint: Strike shows it, Step counts it down and gives the
// figure its own tint back when the time is up. Only the look changes.
class HitFlash {
public:
    static constexpr float kSeconds = 0.1f;
    static constexpr Color kTint{255, 70, 60, 255};

    void Strike(SkeletonAnimation* skeleton);
    void Step(float deltaTime);
    bool Showing() const { return left_ > 0.0f; }

private:
    SkeletonAnimation* skeleton_ = nullptr;
    Color own_ = Color::White();
    float left_ = 0.0f;
};

}  // namespace korvane
