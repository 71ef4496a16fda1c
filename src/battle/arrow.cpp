/*
 * Flies an arrow from launch to one of two ends. Shoot stores the target and sets the velocity
 * once; after that physics moves the body, while Update turns it along its flight and watches for
 * the landing. A contact that counts goes through HitTarget to DestroySelf, which hides the arrow
 * and puts it on a timer; a miss ends in Land, which leaves it as a still picture. _isLanded and
 * _isDestroyed close both paths, so an arrow that has ended one way ignores later updates and
 * contacts.
 */
#include "battle/arrow.h"

#include <cmath>
#include <numbers>

#include "battle/battle_layers.h"
#include "battle/body_contact.h"
#include "battle/hit_sound.h"
#include "battle/unit.h"
#include "engine/audio/audio_source.h"
#include "engine/destroy_timer.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {
namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void Arrow::Awake() {
    Projectile::Awake();
    if (auto* renderer = Object().GetComponent<SpriteRenderer>())
        _renderer = ComponentRef<SpriteRenderer>(Object().Ref(), renderer);
}

void Arrow::MuteSounds() {
    if (AudioSource* audio = HitSound()) audio->SetVolume(0.0f);
}

void Arrow::Shoot(Unit& target, int damage, float force, bool isStraight, bool isUnique) {
    _target = ComponentRef<Unit>(target.Object().Ref(), &target);
    targetTeam_ = target.team;
    _damage = damage;
    _force = force;
    _isStraight = isStraight;
    _isUnique = isUnique;
    _targetPosition = target.Position();
    if (auto* collider = Object().GetComponent<Collider2D>()) AimAtSide(*collider, targetTeam_);
    Rigidbody2D* body = Body();
    if (isStraight) {
        _force = 2.0f * force;
        if (body) body->SetGravityScale(0.0f);
    }
    // The archer turned the arrow along its shot: it flies along its up axis.
    const float r = Object().transform.localRotation / kDegrees;
    // Zero degrees points up, so at -90 degrees the direction is (1, 0), straight to the right.
    if (body) body->SetVelocity(Vec2{-std::sin(r), std::cos(r)} * _force);
    _startPosition = Object().WorldPosition();
}

void Arrow::Update(float deltaTime) {
    Rigidbody2D* body = Body();
    if (_isFreeze || _isDestroyed || _isLanded || !body) return;
    // Turned along its flight by the coming physics step, which moves it anyway: placing
    // it here would make physics file it anew a second time.
    const Vec2 velocity = body->Velocity();
    if ((velocity.x != 0.0f || velocity.y != 0.0f) && deltaTime > 0.0f) {
        // atan2 measures from the x axis while the arrow flies along its up axis, hence the 90
        // degrees. The remainder takes the short way round: 350 degrees to go become -10, and
        // dividing by deltaTime spreads the turn over one step.
        const float along = std::atan2(velocity.y, velocity.x) * kDegrees - 90.0f;
        body->SetAngularVelocity(std::remainder(along - Object().transform.localRotation, 360.0f) / deltaTime);
    }
    const Vec2 at = Object().WorldPosition();
    // An arrow shot from below the target's height has to reach that height first; without this
    // flag the landing test would pass at launch.
    if (at.y >= _targetPosition.y) _isPassHighest = true;
    if (_isPassHighest && at.y <= _targetPosition.y && body->Simulated()) {
        Land();
        return;
    }
    // The product turns negative once start and arrow lie on opposite sides of the target: start
    // 0, target 5 and arrow 6 give -5 * 1.
    if (_isStraight && body->Simulated() && (_startPosition.x - _targetPosition.x) * (at.x - _targetPosition.x) < 0.0f) Land();
}

void Arrow::Land() {
    _isLanded = true;
    // Stuck in the ground for the rest of the battle: out of physics and of the updates.
    if (Rigidbody2D* body = Body()) {
        body->SetSimulated(false);
        body->SetEnabled(false);
    }
    if (auto* collider = Object().GetComponent<Collider2D>()) collider->SetEnabled(false);
    SetEnabled(false);
    if (SpriteRenderer* renderer = _renderer.Get()) {
        renderer->sprite = imgArrowLand_;
        renderer->sortingLayer = BattleLayers::ARROW_LAND;
    }
    _trail.SetActive(false);
}

void Arrow::OnTriggerEnter2D(Collider2D& other) {
    if (_isFreeze || _isDestroyed || _isLanded) return;
    Unit* hit = UnitOfBody(other);
    if (!hit) return;
    const bool counts = _isUnique ? hit == _target.Get() : hit->team == targetTeam_;
    if (counts) HitTarget(*hit);
}

void Arrow::HitTarget(Unit& hit) {
    // A dead soldier takes no damage but still uses up the arrow.
    if (!hit.isDead()) hit.GetDamage(_damage);
    DestroySelf();
    PlayHitSound(HitSound(), _playSoundProb);
}

void Arrow::DestroySelf() {
    _isDestroyed = true;
    if (SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    _trail.SetActive(false);
    if (Rigidbody2D* body = Body()) body->SetSimulated(false);
    // The delay keeps the hidden object and its audio source alive for the hit sound, which
    // HitTarget plays after this call.
    DestroyTimer::After(Object(), 1.0f);
}

AudioSource* Arrow::HitSound() const {
    GameObject* audio = _audio.Get();
    return audio ? audio->GetComponent<AudioSource>() : nullptr;
}

}  // namespace korvane
