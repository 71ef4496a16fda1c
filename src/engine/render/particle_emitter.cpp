/*
 * Simulates short-lived particles in one vector and draws them as quads. Read takes the settings
 * from JSON, Start may emit a first burst, and Advance then moves, ages and removes particles
 * before it adds those the rate owes. New particles are made only in Burst, so the maxParticles
 * cap holds for bursts and for the stream alike. Draw leaves the particles unchanged and rebuilds
 * its vertex and index buffers from them.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/random.h"
#include "engine/render/assets.h"
#include "engine/render/json_fields.h"
#include "engine/ui/rect_transform.h"

namespace korvane {

Random& ParticleEmitter::Source() const { return random_ ? *random_ : Random::Shared(); }

Vec2 ParticleEmitter::Origin() const {
    if (space == DrawSpace::Canvas) return RectTransform::PlacementOf(Object()).pivotCanvas;
    return Object().WorldPosition();
}

void ParticleEmitter::Burst(int count) {
    Random& random = Source();
    const Vec2 origin = Origin();
    // A full emitter drops the rest of the burst: with maxParticles 256 and 250 alive, Burst(20)
    // adds 6. A zero or negative count adds none.
    for (int i = 0; i < count && Count() < maxParticles; ++i) {
        // spread is the full width of the cone, so direction 90 with spread 60 gives angles from
        // 60 to 120.
        const float angle = direction + random.Range(-0.5f, 0.5f) * spread;
        const float speed = random.Range(speedMin, speedMax);
        Particle p;
        p.position = origin;
        p.velocity = Vec2{speed, 0.0f}.Rotated(angle);
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = random.Range(spinMin, spinMax);
        p.age = 0.0f;
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(random.Range(lifetimeMin, lifetimeMax), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Start() {
    if (burstOnStart > 0) Burst(burstOnStart);
}

void ParticleEmitter::Advance(float deltaTime) {
    for (Particle& p : particles_) {
        p.age += deltaTime;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.rotation += p.spin * deltaTime;
    }
    // Done before emission, so the room that dead particles leave can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && rate > 0.0f) {
        // No more are owed than the emitter can hold.
        pending_ = std::min(pending_ + rate * deltaTime, static_cast<float>(maxParticles));
        // Whole particles go out now and the fraction waits: at rate 10 and a step of 0.25 s, 2.5
        // are owed, 2 are emitted and 0.5 stays, so the next step emits 3.
        const int due = pending_ > 0.0f ? static_cast<int>(pending_) : 0;
        pending_ -= static_cast<float>(due);
        // pending_ is already lowered, so particles that Burst drops for lack of room are not made
        // up later.
        Burst(due);
    }
    // Being empty is not enough while the rate can still emit. With no rate and nothing burst yet,
    // the object goes at the first Advance.
    if (destroyWhenDone && particles_.empty() && (!emitting || rate <= 0.0f)) Object().Destroy();
}

void ParticleEmitter::Draw(const DrawContext& context) {
    if (particles_.empty()) return;
    const Sprite* picture = sprite.empty() ? nullptr : context.assets.FindSprite(sprite);
    RectF uv{0.0f, 0.0f, 0.0f, 0.0f};
    if (picture) {
        const Vec2 size = context.renderer.TextureSize(picture->texture);
        if (size.x > 0.0f && size.y > 0.0f)
            uv = {picture->rect.x / size.x, picture->rect.y / size.y, picture->rect.w / size.x, picture->rect.h / size.y};
    }
    // One textured quad per particle, drawn in one batch.
    vertices_.clear();
    // Both buffers are members, so clearing them keeps their memory for the next frame.
    indices_.clear();
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        Color color = Color::Lerp(startColor, endColor, t);
        color = color.WithAlpha(color.Alpha() * context.alpha);
        // Half the side, as the corners are offsets from the centre: size 0.1 to 0 at t 0.5 gives
        // 0.025 at scale 1.
        const float half = 0.5f * (startSize + (endSize - startSize) * t) * context.scale;
        if (color.a == 0 || half <= 0.0f) continue;
        const Vec2 centre = context.ToTarget(p.position);
        // Screen y points down, so a counter-clockwise turn is negative there.
        const Vec2 right = Vec2{half, 0.0f}.Rotated(-p.rotation), down = Vec2{0.0f, half}.Rotated(-p.rotation);
        const int first = static_cast<int>(vertices_.size());
        vertices_.push_back({centre - right - down, color, {uv.x, uv.y}});
        vertices_.push_back({centre + right - down, color, {uv.x + uv.w, uv.y}});
        vertices_.push_back({centre + right + down, color, {uv.x + uv.w, uv.y + uv.h}});
        vertices_.push_back({centre - right + down, color, {uv.x, uv.y + uv.h}});
        // Two triangles share corners 0 and 2. Adding first makes the indices count from the start
        // of the batch: the second quad gives 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
    }
    if (!vertices_.empty()) context.renderer.DrawGeometry(picture ? picture->texture : 0, vertices_, indices_);
}

void ParticleEmitter::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::string where;
    if (reader.Read(fields, "space", where)) {
        if (where == "canvas")
            space = DrawSpace::Canvas;
        else if (where == "world")
            space = DrawSpace::World;
        else
            reader.Fail("field \"space\" must be \"world\" or \"canvas\", not \"" + where + "\"");
    }
    reader.ReadWithin(fields, "rate", 0.0f, kFastestRate, rate);
    reader.Read(fields, "emitting", emitting);
    reader.ReadWithin(fields, "maxParticles", 0, kMostParticles, maxParticles);
    // Goes through a local pair, so a failed read changes neither end. The order is not checked;
    // for size the pair is start and end, and may fall.
    const auto readRange = [&](std::string_view name, float& low, float& high) {
        float pair[2];
        if (!ReadFloats(fields, name, pair, 2, reader)) return;
        low = pair[0];
        high = pair[1];
    };
    readRange("lifetime", lifetimeMin, lifetimeMax);
    readRange("speed", speedMin, speedMax);
    readRange("spin", spinMin, spinMax);
    readRange("size", startSize, endSize);
    reader.Read(fields, "burst", burstOnStart);
    reader.Read(fields, "direction", direction);
    reader.Read(fields, "spread", spread);
    ReadVec2(fields, "gravity", gravity, reader);
    ReadColor(fields, "startColor", startColor, reader);
    ReadColor(fields, "endColor", endColor, reader);
    reader.Read(fields, "sprite", sprite);
    reader.Read(fields, "destroyWhenDone", destroyWhenDone);
    reader.Read(fields, "sortingLayer", sortingLayer);
    reader.Read(fields, "sortingOrder", sortingOrder);
}

}  // namespace korvane
