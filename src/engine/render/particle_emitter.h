#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"

namespace korvane {

class JsonReader;
class Random;

// Small particle bursts and streams (hits, blasts, confetti). Particles live in the space
// they were emitted in and do not follow the emitter afterwards. Random draws come from the
// shared source unless another is set, so a seeded run replays the same particles.
class ParticleEmitter : public ComponentOf<ParticleEmitter>, public Drawable {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation;  // degrees
        float spin;      // degrees per second
        float age;
        float lifetime;
    };
    // The most particles one emitter holds, and the fastest rate a template may give.
    static constexpr int kMostParticles = 10000;
    static constexpr float kFastestRate = 10000.0f;

    // Where particles live: world units at the object's position, or canvas units at the
    // object's canvas pivot (under a Canvas, drawn with the UI).
    DrawSpace space = DrawSpace::World;
    float rate = 0.0f;  // particles per second while emitting
    bool emitting = true;
    int maxParticles = 256;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 1.0f, speedMax = 2.0f;        // units per second
    float direction = 90.0f;  // degrees, counter-clockwise from +x
    float spread = 360.0f;    // width of the cone around direction, degrees
    float spinMin = 0.0f, spinMax = 0.0f;
    Vec2 gravity;             // units per second squared
    float startSize = 0.1f, endSize = 0.0f;  // units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    std::string sprite;       // empty: plain squares
    int burstOnStart = 0;          // a burst of this many when the emitter starts
    bool destroyWhenDone = false;  // the object goes once it stops emitting and is empty
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Burst(int count);
    // Moves, ages and emits; Update calls it with the frame's time.
    void Advance(float deltaTime);
    void Clear() { particles_.clear(); }
    int Count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Null: the shared source.
    void SetRandom(Random* random) { random_ = random; }

    DrawSpace Space() const override { return space; }
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(const DrawContext& context) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Start() override;
    void Update(float deltaTime) override { Advance(deltaTime); }

private:
    Vec2 Origin() const;
    Random& Source() const;

    std::vector<Particle> particles_;
    float pending_ = 0.0f;  // fraction of a particle owed by the rate
    Random* random_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace korvane
