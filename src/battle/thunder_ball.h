#pragma once

#include <string>

#include "battle/projectile.h"
#include "data/enums.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class AudioSource;
class Unit;

// A Gandalf's thunder ball: flies straight at its target and hurts only that one; a
// spreading ball then chains lightning to up to three more enemies. It vanishes once it
// has passed its target's recorded place without a hit.
class ThunderBall : public ComponentOf<ThunderBall, Projectile> {
public:
    static constexpr int kMaxChain = 3;

    void Fire(Vec2 shotPointPosition, Unit& owner, Unit& target, int damage, bool isSpread, int damageSpread);
    void OnTriggerEnter2D(Collider2D& other) override;

    bool IsSpread() const { return _isSpread; }
    int DamageSpread() const { return _damageSpread; }

protected:
    void Update(float deltaTime) override;
    void MuteSounds() override;

private:
    void HitTarget(Unit& hit);
    void DestroySelf();
    void SpreadThunderChain(Unit& from);
    void SpawnThunderChain(Vec2 srcPos, Vec2 desPos);

    Field<std::string> objectThunderChain_{this, "objectThunderChain", ""};
    // A ball may fly silent.
    Part<AudioSource> _audioNormalHit{this, "audioNormalHit", "audioNormalHit", Need::Optional};
    Part<AudioSource> _audioSpreadHit{this, "audioSpreadHit", "audioSpreadHit", Need::Optional};
    Field<float> _force{this, "force", 10.0f};
    int _damage = 0;
    int _damageSpread = 0;
    ComponentRef<Unit> _owner;
    Team ownerTeam_ = Team::Player;
    ComponentRef<Unit> _target;
    Vec2 _targetPosition;
    Vec2 _startPosition;
    bool _isSpread = false;
};

}  // namespace korvane
