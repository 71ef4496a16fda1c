#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/hit_flash.h"
#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"
#include "engine/tween.h"
#include "engine/vec2.h"

namespace korvane {

class AudioSource;
class ObjectKey;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
struct AnimationNotice;

// One fighting soldier. It takes no orders: from the start of the battle it picks an enemy
// through the battle field, walks to it and strikes in the rhythm of its attack animation
// (the hit lands on the animation event "attack"), until it dies or the battle ends. The
// ten troop classes derive from it and change only what makes them special.
//
// The soldier's object carries a SkeletonAnimation with the skins "blue_1".."red_10", a
// child tagged "Body" with a trigger collider, and its attack sound sources.
class Unit : public Component {
public:
    static constexpr std::string_view ANIM_SKILL_TEAM = "skill_1";
    static constexpr std::string_view EVENT_ATTACK = "attack";

    ~Unit() override;

    // Class name, as in UnitClass ("SwordMan").
    virtual std::string_view ClassName() const = 0;

    virtual void Init(Team team, int row, int health, int damage, int level);
    virtual void ExpireSkillTeamate(const std::string& unitClass);
    virtual void GetDamage(int damage);
    void Die();
    void Stun(float duration);
    void AddKey();
    void SetLayer(int layer);
    void UpdatePlaySoundProb(float prob) { _playSoundProb = prob; }

    Team team = Team::Player;
    int row = 0;
    bool isHaveKey = false;
    int enemyMeleeCount = 0;
    int enemyRangeCount = 0;

    bool isDead() const { return _state == UnitState::Dead; }
    bool isRangeEnemy() const { return _attackRangeMax >= 3.0f; }
    bool isFullEnemyMelee() const { return enemyMeleeCount >= _level; }
    bool isFullEnemyRange() const { return enemyRangeCount >= _level; }
    FaceDirection faceDirection() const;

    Vec2 Position() const;
    void SetPosition(Vec2 position);
    UnitState State() const { return _state; }
    int Health() const { return _health; }
    int BaseHealth() const { return _baseHealth; }
    int Damage() const { return _damage; }
    int Level() const { return _level; }
    bool IsAction() const { return _isAction; }
    bool IsImmortal() const { return _isImmortal; }
    bool IsFreeze() const { return _isFreeze; }
    float RealSpeed() const { return _realSpeed; }
    float AttackRangeMax() const { return _attackRangeMax; }
    Unit* Target() const { return _target.Get(); }
    void SetTarget(Unit* target);
    ObjectKey* Key() const { return _objectKey.Get(); }
    SkeletonAnimation* Skeleton() const { return _skeleton; }
    // The red tint a hit leaves on the figure for a moment.
    const HitFlash& Flash() const { return flash_; }
    // The name of the animation playing on the main track; empty when none.
    std::string_view CurrentAnimation() const;
    const std::vector<std::string>& AttackNames() const { return _attackNames; }

protected:
    Unit() = default;
    Unit(const Unit& other);

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    virtual void OnReady();
    virtual void OnEnd();
    virtual void Action();
    virtual bool IsTargetInRange(Vec2 targetDirection);
    virtual void FindTarget();
    virtual void Idle();
    virtual Routine Move(Vec2 direction);
    virtual void Attack();
    virtual void DoSkillTeamate(const std::string& unitClass);
    virtual void OnAnimationComplete(TrackEntry& entry);
    virtual void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice);
    virtual void OnCompleteAttack();
    virtual Routine IOnCompleteAttack();
    virtual void OnCompleteSkill() {}
    virtual void OnCompleteDead();
    void PlaySoundAttack();

    void Freeze();
    void UnFreeze();
    void DropKey();
    Routine DelayForCompleteStun(float duration);

    // Plays an animation on the main track; mix < 0 keeps the skeleton's mix. Null when
    // the skeleton or the animation is missing.
    TrackEntry* PlayAnimation(std::string_view name, bool loop, float mix = -1.0f);
    // One of the attack names, picked at random, once.
    TrackEntry* PlayRandomAttack();
    // Counts the attack; every third plays "skill_1" instead, the strong one.
    void AttackStrongEveryThird(int& nAttacks);
    void SetSkeletonTimeScale(float scale);
    float SkeletonTimeScale() const;
    // Listens to the skeleton's completions and events.
    void ListenToSkeleton();
    // After an attack or a stun: Action if the target died, else attack or walk.
    void ContinueFight();
    void StartMove();
    // Each frame: attack once the target is in range (from the second frame on), fall back
    // to Action when it died, else step towards it at speed (read every frame) unless the
    // battle is frozen.
    Routine WalkToTarget(const float& speed);
    void StopMove();
    bool IsAttackName(std::string_view name) const;
    Vec2 DirectionToTarget() const;
    bool TargetAlive() const;

    Field<float> _attackRangeMax{this, "attackRangeMax", 1.2f};
    Field<float> _speed{this, "speed", 1.5f};
    Field<float> _attackDelay{this, "attackDelay", 0.0f};
    Field<std::vector<std::string>> _attackNames{this, "attackNames", {}};
    float _realSpeed = 0.0f;
    int _baseHealth = 0;
    int _health = 0;
    int _damage = 0;
    int _level = 1;
    UnitState _state = UnitState::Idle;
    bool _isAction = false;
    bool _isImmortal = false;
    float _timeScale = 1.0f;
    bool _isFreeze = false;
    bool _isFirstTarget = true;
    float _playSoundProb = 0.0f;
    RoutineHandle _movement;
    TweenHandle _tweener;
    std::string _animIdle = "idle";
    std::string _animMove = "run";
    std::string _animDie = "dead";

private:
    void RemoveTargetCount();

    // Children with an AudioSource; the sources found are _audioAttack.
    PartObjects audioAttackParts_{this, "audioAttack", {}};
    PartObject _effectStun{this, "effectStun", ""};
    // Empty: this object.
    Part<SkeletonAnimation> skeleton_{this, "skeleton", ""};

    // On this object or a child of it: it lives as long as the unit.
    SkeletonAnimation* _skeleton = nullptr;
    std::vector<ComponentRef<AudioSource>> _audioAttack;
    ComponentRef<Unit> _target;
    ComponentRef<ObjectKey> _objectKey;
    HitFlash flash_;
    Subscriptions hub_;
    Subscriptions skeletonNotices_;
};

// Gives a troop class its Clone and its class name.
template <class Derived, UnitClass kClass>
class UnitOf : public ComponentOf<Derived, Unit> {
public:
    std::string_view ClassName() const override { return ToString(kClass); }

protected:
    UnitOf() = default;
    UnitOf(const UnitOf&) = default;
};

}  // namespace korvane
