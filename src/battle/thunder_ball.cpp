/*
 * Flies a ball in a straight line at one target, and on contact damages it and may pass lightning
 * on to others of its side. Fire sets everything the flight needs; after that either the trigger
 * ends it with a hit or Update removes a ball that has passed its target. _isDestroyed makes sure
 * that only one of these endings happens.
 */
#include "battle/thunder_ball.h"

#include "battle/battle_field.h"
#include "battle/battle_spawn.h"
#include "battle/body_contact.h"
#include "battle/hit_sound.h"
#include "battle/thunder_chain.h"
#include "battle/unit.h"
#include "data/random_extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/destroy_timer.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/render/particle_emitter.h"

namespace korvane {
namespace {
// Lifts the aim and the ends of the lightning half a unit above a unit's Position().
constexpr Vec2 kChest{0.0f, 0.5f};

}  // namespace

void ThunderBall::MuteSounds() {
    if (AudioSource* audio = _audioNormalHit.Get()) audio->SetVolume(0.0f);
    if (AudioSource* audio = _audioSpreadHit.Get()) audio->SetVolume(0.0f);
}

void ThunderBall::Fire(Vec2 shotPointPosition, Unit& owner, Unit& target, int damage, bool isSpread, int damageSpread) {
    _owner = ComponentRef<Unit>(owner.Object().Ref(), &owner);
    // Kept apart from the owner reference, so the side to strike is known even if the owner is
    // gone at impact.
    ownerTeam_ = owner.team;
    _target = ComponentRef<Unit>(target.Object().Ref(), &target);
    _damage = damage;
    _isSpread = isSpread;
    _damageSpread = damageSpread;
    _startPosition = shotPointPosition;
    // The position at the time of firing; the ball does not follow a target that moves.
    _targetPosition = target.Position();
    if (auto* collider = Object().GetComponent<Collider2D>()) AimAtSide(*collider, target.team);
    const Vec2 toAim = target.Position() + kChest - shotPointPosition;
    const float length = toAim.Length();
    // An offset of (3, 4) has length 5, so a force of 10 gives the velocity (6, 8). A zero length
    // is left out, as it has no direction to divide by.
    if (Rigidbody2D* body = Body(); body && length > 0.0f) body->SetVelocity(toAim / length * _force);
}

void ThunderBall::Update(float /*deltaTime*/) {
    if (_isFreeze || _isDestroyed) return;
    const float x = Object().WorldPosition().x;
    // The product turns negative once the ball is beyond the target: from 0 to 5, x = 4 gives -5 *
    // -1 = 5, and x = 6 gives -5 * 1 = -5.
    if ((_startPosition.x - _targetPosition.x) * (x - _targetPosition.x) < 0.0f) {
        _isDestroyed = true;
        Object().Destroy();
    }
}

void ThunderBall::OnTriggerEnter2D(Collider2D& other) {
    if (_isFreeze || _isDestroyed) return;
    // Other units are flown through; only the chosen target stops the ball.
    Unit* hit = UnitOfBody(other);
    if (hit && hit == _target.Get()) HitTarget(*hit);
}

void ThunderBall::HitTarget(Unit& hit) {
    // A target that died in the meantime still stops the ball and can start the chain, but takes
    // no damage.
    if (!hit.isDead()) hit.GetDamage(_damage);
    DestroySelf();
    PlayHitSound(_audioNormalHit.Get(), _playSoundProb);
    if (_isSpread) SpreadThunderChain(hit);
}

// The object stays for 1.5 seconds so the hit sound and the particles already in the air can
// finish, while the flag and the stopped body keep it from hitting again.
void ThunderBall::DestroySelf() {
    _isDestroyed = true;
    std::vector<ParticleEmitter*> emitters;
    Object().GetComponentsInChildren(emitters, true);
    for (ParticleEmitter* emitter : emitters) emitter->emitting = false;
    if (Rigidbody2D* body = Body()) body->SetSimulated(false);
    DestroyTimer::After(Object(), 1.5f);
}

void ThunderBall::SpreadThunderChain(Unit& first) {
    if (BattleField* field = BattleField::Instance) {
        // A copy, because picks are erased from it and a hit may change the field's own list
        // during the loop.
        std::vector<Unit*> candidates = ownerTeam_ == Team::Player ? field->botUnits : field->playerUnits;
        std::erase(candidates, &first);
        Vec2 from = first.Position();
        for (int jump = 0; jump < kMaxChain && !candidates.empty(); ++jump) {
            const int pick = Random::Shared().Range(0, static_cast<int>(candidates.size()));
            Unit* picked = candidates[static_cast<std::size_t>(pick)];
            // Erased once picked, so no unit is struck twice and the loop ends early when the side
            // has run out.
            candidates.erase(candidates.begin() + pick);
            const Vec2 to = picked->Position();
            SpawnThunderChain(from + kChest, to + kChest);
            if (!picked->isDead()) picked->GetDamage(_damageSpread);
            // The next arc starts at the unit just struck, so the jumps form one chain and not a
            // star around the first target.
            from = to;
        }
    }
    if (RandomExtensions::RandomDependOnProbability({0.3f, 0.7f}) == 1)
        if (AudioSource* audio = _audioSpreadHit.Get()) audio->Play();
}

void ThunderBall::SpawnThunderChain(Vec2 srcPos, Vec2 desPos) {
    GameObject* copy = SpawnInWorld(Object().GetWorld(), objectThunderChain_.Get(), srcPos);
    // Without the effect object the arc is not drawn, but the caller still deals the damage.
    if (!copy) return;
    if (auto* chain = copy->GetComponent<ThunderChain>()) chain->Lighten(srcPos, desPos);
}

}  // namespace korvane
