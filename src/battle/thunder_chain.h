#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;
class SpriteRenderer;

// A bolt of lightning between two points: a strip picture stretched from one to the other,
// its frames shown at fps; it goes away after the last one.
//
// Template fields: "textures" (sprites, frame 0 first), "fps", "line" (path of the child
// with the SpriteRenderer, drawn from x = 0 to x = stripLength), "stripLength" (world units).
class ThunderChain : public ComponentOf<ThunderChain> {
public:
    void Lighten(Vec2 srcPos, Vec2 desPos);

    int AnimationStep() const { return animationStep; }
    bool IsLighting() const { return _lighting; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    std::vector<std::string> textures;
    int animationStep = 0;
    float fps = 30.0f;
    float fpsCounter = 0.0f;
    bool _isDestroyed = false;
    bool _lighting = false;
    std::string linePath_ = "line";
    float stripLength_ = 1.0f;
    ComponentRef<SpriteRenderer> lineRenderer;
};

}  // namespace korvane
