#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/projectile.h"
#include "data/enums.h"
#include "engine/vec2.h"

namespace korvane {

class AudioSource;
class JsonReader;
class Unit;

// A Gandalf's thunder ball: flies straight at its target and hurts only that one; a
// spreading ball then chains lightning to up to three more enemies. It vanishes once it
// has passed its target's recorded place without a hit.
//
// Template fields: "objectThunderChain" (template path), "audioNormalHit",
// "audioSpreadHit" (paths of children), "force".
class ThunderBall : public ComponentOf<ThunderBall, Projectile> {
public:
    static constexpr int kMaxChain = 3;

    void Fire(Vec2 shotPointPosition, Unit& owner, Unit& target, int damage, bool isSpread, int damageSpread);
    void OnTriggerEnter2D(Collider2D& other) override;

    bool IsSpread() const { return _isSpread; }
    int DamageSpread() const { return _damageSpread; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void MuteSounds() override;

private:
    void HitTarget(Unit& hit);
    void DestroySelf();
    void SpreadThunderChain(Unit& from);
    void SpawnThunderChain(Vec2 srcPos, Vec2 desPos);

    std::string objectThunderChain_;
    std::string audioNormalHitPath_ = "audioNormalHit";
    std::string audioSpreadHitPath_ = "audioSpreadHit";
    ComponentRef<AudioSource> _audioNormalHit;
    ComponentRef<AudioSource> _audioSpreadHit;
    float _force = 10.0f;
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
