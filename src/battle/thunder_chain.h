#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class SpriteRenderer;

// A bolt of lightning between two points: a strip picture stretched from one to the other,
// its frames shown at fps; it goes away after the last one.
class ThunderChain : public ComponentOf<ThunderChain> {
public:
    void Lighten(Vec2 srcPos, Vec2 desPos);

    int AnimationStep() const { return animationStep; }
    bool IsLighting() const { return _lighting; }

protected:
    void Update(float deltaTime) override;

private:
    // Sprites, frame 0 first.
    Field<std::vector<std::string>> textures{this, "textures", {}};
    int animationStep = 0;
    Field<float> fps{this, "fps", 30.0f};
    float fpsCounter = 0.0f;
    bool _isDestroyed = false;
    bool _lighting = false;
    // The strip, drawn from x = 0 to x = stripLength (world units).
    Part<SpriteRenderer> lineRenderer{this, "line", "line"};
    Field<float> stripLength_{this, "stripLength", 1.0f};
};

}  // namespace korvane
