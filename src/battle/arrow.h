#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/projectile.h"
#include "data/enums.h"
#include "engine/vec2.h"

namespace korvane {

class AudioSource;
class JsonReader;
class SpriteRenderer;
class Unit;

// An archer's arrow. A straight shot flies flat at twice its force; an arc falls under
// gravity. It lands (and stays, inert) once it comes back down to its target's height or,
// flat, once it passes the target. A unique arrow hurts only its target, otherwise any
// soldier of the target's side it touches first.
//
// Template fields: "imgArrowLand" (sprite), "trail" and "audio" (paths of children).
// Needs a Rigidbody2D, a trigger collider and a SpriteRenderer on its object.
class Arrow : public ComponentOf<Arrow, Projectile> {
public:
    void Shoot(Unit& target, int damage, float force, bool isStraight, bool isUnique);
    void OnTriggerEnter2D(Collider2D& other) override;

    bool IsLanded() const { return _isLanded; }
    bool IsStraight() const { return _isStraight; }
    bool IsUnique() const { return _isUnique; }
    float Force() const { return _force; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void MuteSounds() override;
    bool CanResume() const override { return !_isLanded; }

private:
    void Land();
    void HitTarget(Unit& hit);
    void DestroySelf();

    std::string imgArrowLand_;
    std::string trailPath_ = "trail";
    std::string audioPath_ = "audio";
    ComponentRef<SpriteRenderer> _renderer;
    ObjectRef _trail;
    ComponentRef<AudioSource> _audio;

    float _force = 0.0f;
    ComponentRef<Unit> _target;
    Team targetTeam_ = Team::Bot;
    int _damage = 0;
    bool _isStraight = false;
    bool _isUnique = false;
    Vec2 _targetPosition;
    Vec2 _startPosition;
    bool _isPassHighest = false;
    bool _isLanded = false;
};

}  // namespace korvane
