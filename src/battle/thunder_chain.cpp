/*
 * Stretches a strip sprite from one point to another, then steps through its pictures by elapsed
 * time until they run out and the object is destroyed.
 */
#include "battle/thunder_chain.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {

void ThunderChain::Lighten(Vec2 srcPos, Vec2 desPos) {
    const Vec2 span = desPos - srcPos;
    Transform placement = Object().transform;
    placement.localPosition = srcPos;
    placement.localRotation = std::atan2(span.y, span.x) * 180.0f / std::numbers::pi_v<float>;
    // The strip starts at srcPos, so turning and stretching it from there brings its far end to
    // desPos: a span of (3, 4) with a stripLength of 2 gives 5 / 2 = 2.5.
    placement.localScale.x = stripLength_ > 0.0f ? span.Length() / stripLength_ : 1.0f;
    Object().SetLocalPlacement(placement);
    _lighting = true;
}

void ThunderChain::Update(float deltaTime) {
    if (!_lighting || _isDestroyed) return;
    fpsCounter += deltaTime;
    if (fpsCounter < 1.0f / fps) return;
    ++animationStep;
    if (animationStep >= static_cast<int>(textures->size())) {
        _isDestroyed = true;
        _lighting = false;
        Object().Destroy();
        return;
    }
    if (SpriteRenderer* line = lineRenderer.Get())
        line->sprite = textures.Get()[static_cast<std::size_t>(animationStep)];
    fpsCounter = 0.0f;
}

}  // namespace korvane
