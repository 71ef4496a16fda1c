#pragma once

#include <string>

#include "battle/projectile.h"
#include "data/enums.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class AudioSource;
class SpriteRenderer;
class Unit;

// An archer's arrow. A straight shot flies flat at twice its force; an arc falls under
// gravity. It lands (and stays, inert) once it comes back down to its target's height or,
// flat, once it passes the target. A unique arrow hurts only its target, otherwise any
// soldier of the target's side it touches first.
// Needs a Rigidbody2D, a trigger collider and a SpriteRenderer on its object.
class Arrow : public ComponentOf<Arrow, Projectile> {
public:
    void Shoot(Unit& target, int damage, float force, bool isStraight, bool isUnique);
    void OnTriggerEnter2D(Collider2D& other) override;

    bool IsLanded() const { return _isLanded; }
    bool IsStraight() const { return _isStraight; }
    bool IsUnique() const { return _isUnique; }
    float Force() const { return _force; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void MuteSounds() override;
    bool CanResume() const override { return !_isLanded; }

private:
    void Land();
    void HitTarget(Unit& hit);
    void DestroySelf();
    AudioSource* HitSound() const;

    // The sprite of an arrow stuck in the ground.
    Field<std::string> imgArrowLand_{this, "imgArrowLand", ""};
    PartObject _trail{this, "trail", "trail"};
    // Its AudioSource, when it has one, is the hit sound.
    PartObject _audio{this, "audio", "audio"};
    ComponentRef<SpriteRenderer> _renderer;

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
