/*
 * Drives a soldier through a loop of choosing a target, walking and striking. OnReady starts it:
 * Action picks a target and then attacks or starts the walking routine, which calls Attack on
 * arrival. When the attack animation completes, ContinueFight strikes again, walks on or returns
 * to Action. Damage is dealt from an animation event, not from Attack itself. _isAction must be
 * set for the loop to go on and for Die to work, while _isFreeze holds back walking and the stun
 * countdown.
 */
#include "battle/unit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/battle_field.h"
#include "battle/body_contact.h"
#include "battle/game_controller.h"
#include "battle/hit_sound.h"
#include "battle/object_key.h"
#include "data/main_model.h"
#include "data/random_extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {
namespace {
constexpr std::string_view kKeyTemplate = "objects/object-key";
constexpr std::string_view kKeyKeeperTemplate = "objects/fx-key-keeper";
// Stuns count down in tenths of a second of unfrozen time.
constexpr float kStunTick = 0.1f;
}  // namespace

// A copy takes the settings, the team and the row. Health, target, counters, routine handles and
// subscriptions start from their defaults, so it shares no fight in progress. A new setting has to
// be added to this list, or copies will lose it.
Unit::Unit(const Unit& other)
    : Component(other),
      team(other.team),
      row(other.row),
      _attackRangeMax(other._attackRangeMax),
      _speed(other._speed),
      _attackDelay(other._attackDelay),
      _attackNames(other._attackNames),
      _animIdle(other._animIdle),
      _animMove(other._animMove),
      _animDie(other._animDie),
      audioAttackParts_(other.audioAttackParts_),
      _effectStun(other._effectStun),
      skeleton_(other.skeleton_) {}

Unit::~Unit() = default;

void Unit::Awake() {
    _skeleton = skeleton_.Path().empty() ? Object().GetComponent<SkeletonAnimation>() : skeleton_.Get();
    _audioAttack.clear();
    // Children that are missing or carry no AudioSource are skipped, so _audioAttack can be
    // shorter than the list, or empty.
    for (const ObjectRef& child : audioAttackParts_.Refs())
        if (GameObject* object = child.Get())
            if (auto* source = object->GetComponent<AudioSource>()) _audioAttack.emplace_back(child, source);

    // The handlers capture this, so the subscriptions are kept in hub_, which OnDestroy clears.
    GameController::onStartBattle.Subscribe(hub_, [this] { OnReady(); });
    GameController::onEndBattle.Subscribe(hub_, [this] { OnEnd(); });
    GameController::onDoSkillTeamate.Subscribe(hub_, [this](const std::string& c) { DoSkillTeamate(c); });
    GameController::onExpireSkillTeamate.Subscribe(hub_, [this](const std::string& c) { ExpireSkillTeamate(c); });
    GameController::onFreezeBattle.Subscribe(hub_, [this] { Freeze(); });
    GameController::onUnFreezeBattle.Subscribe(hub_, [this] { UnFreeze(); });
    GameController::onCalculatePlaySoundProb.Subscribe(hub_, [this](float p) { UpdatePlaySoundProb(p); });
}

void Unit::Start() {
    if (MainModel::soundState == 0)
        for (auto& source : _audioAttack)
            if (source) source->SetVolume(0.0f);
    if (BattleField::Instance) _playSoundProb = BattleField::Instance->playSoundProb;
}

void Unit::Update(float deltaTime) {
    // The flash steps ahead of the checks below, so the tint of a last hit runs on while the
    // soldier is frozen or dead.
    flash_.Step(deltaTime);
    if (_isFreeze || !_isAction) return;
    const Unit* target = Target();
    if (!target) return;
    const float face = static_cast<float>(faceDirection());
    // The product compares the side the target is on with the side faced; at equal x it is 0 and
    // nothing turns. A turn flips the sign of the x scale, which faceDirection reads back, so the
    // next frame does not turn the soldier again.
    if ((Position().x - target->Position().x) * face > 0.0f) {
        const Vec2 scale = Object().transform.localScale;
        Object().SetLocalScale({scale.x * -1.0f, scale.y});
    }
}

void Unit::OnDestroy() {
    if (BattleField::Instance) BattleField::Instance->Forget(*this);
    hub_.Clear();
    skeletonNotices_.Clear();
}

FaceDirection Unit::faceDirection() const {
    return Object().transform.localScale.x < 0.0f ? FaceDirection::Left : FaceDirection::Right;
}

Vec2 Unit::Position() const { return Object().WorldPosition(); }
void Unit::SetPosition(Vec2 position) { Object().SetWorldPosition(position); }

void Unit::SetTarget(Unit* target) {
    _target = target ? ComponentRef<Unit>(target->Object().Ref(), target) : ComponentRef<Unit>();
}

bool Unit::TargetAlive() const {
    const Unit* target = Target();
    return target && !target->isDead();
}

// Without a target this is the zero vector, which IsTargetInRange would accept, so callers that
// test the range check for a target first.
Vec2 Unit::DirectionToTarget() const {
    const Unit* target = Target();
    return target ? target->Position() - Position() : Vec2{};
}

std::string_view Unit::CurrentAnimation() const {
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !skeleton->State()) return {};
    const TrackEntry* entry = skeleton->State()->GetCurrent(0);
    return entry ? std::string_view(entry->AnimationName()) : std::string_view();
}

bool Unit::IsAttackName(std::string_view name) const {
    const std::vector<std::string>& names = AttackNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TrackEntry* Unit::PlayAnimation(std::string_view name, bool loop, float mix) {
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !skeleton->State()) return nullptr;
    TrackEntry* entry = skeleton->State()->SetAnimation(0, name, loop);
    if (entry && mix >= 0.0f) entry->SetMixDuration(mix);
    return entry;
}

void Unit::SetSkeletonTimeScale(float scale) {
    if (SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->State()) skeleton->State()->SetTimeScale(scale);
}

float Unit::SkeletonTimeScale() const {
    SkeletonAnimation* skeleton = Skeleton();
    return skeleton && skeleton->State() ? skeleton->State()->TimeScale() : 1.0f;
}

void Unit::ListenToSkeleton() {
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !skeleton->State()) return;
    // Dropping the earlier subscription keeps one handler per soldier. With two, each attack event
    // would deal its damage twice.
    skeletonNotices_.Clear();
    skeleton->State()->Notices().Subscribe(skeletonNotices_, [this](TrackEntry& entry, const AnimationNotice& notice) {
        // PlayAnimation uses track 0, so notices from other tracks must not move the fight on.
        if (entry.TrackIndex() != 0) return;
        if (notice.type == AnimationNoticeType::Complete)
            OnAnimationComplete(entry);
        else if (notice.type == AnimationNoticeType::Event)
            HandleAnimationEvent(entry, notice);
    });
}

// Must run before the fight, as it sets the health and damage used there. The skin follows from
// team and level: a Bot soldier of level 3 wears "red_3".
void Unit::Init(Team team_, int row_, int health, int damage, int level) {
    team = team_;
    row = row_;
    _baseHealth = health;
    _health = health;
    _damage = damage;
    _level = level;
    SetBodySide(*this);
    if (SkeletonAnimation* skeleton = Skeleton()) {
        skeleton->Player().SetSkin((team == Team::Bot ? "red_" : "blue_") + std::to_string(level));
        if (auto* bones = skeleton->GetSkeleton()) bones->SetSlotsToSetupPose();
    }
}

void Unit::OnReady() {
    _isAction = true;
    // Walking uses _realSpeed, so the speed can change during a battle without touching the
    // configured _speed.
    _realSpeed = _speed;
    _state = UnitState::Idle;
    ListenToSkeleton();
    Action();
}

void Unit::OnEnd() {
    _isAction = false;
    // A dead soldier leaves here, so its death animation runs to the end and OnCompleteDead can
    // still remove it.
    if (isDead()) return;
    _state = UnitState::Idle;
    PlayAnimation(_animIdle, true);
    StopAllRoutines();
}

void Unit::Action() {
    BattleField* field = BattleField::Instance;
    if (!field || field->end()) {
        PlayAnimation(_animIdle, true);
        return;
    }
    Idle();
    FindTarget();
    // FindTarget may find nobody; the soldier then stays in the idle state set above.
    if (!Target()) return;
    if (IsTargetInRange(DirectionToTarget()))
        Attack();
    else
        StartMove();
}

void Unit::Idle() {
    _state = UnitState::Idle;
    PlayAnimation(_animIdle, true);
}

// Needs a BattleField, which Action has checked. The first search of a melee soldier tries its own
// row; the flag is spent even if that row is empty, and the general search follows.
void Unit::FindTarget() {
    BattleField& field = *BattleField::Instance;
    Unit* found = nullptr;
    if (_isFirstTarget && !isRangeEnemy()) {
        _isFirstTarget = false;
        found = field.FindNearestUnitSameRow(*this);
    }
    if (!found) found = field.FindTargetOf(*this);
    // Finding the same target again changes nothing, so one attacker is not counted twice on it.
    if (!found || found == Target()) return;
    SetTarget(found);
    if (isRangeEnemy())
        ++found->enemyRangeCount;
    else
        ++found->enemyMeleeCount;
}

bool Unit::IsTargetInRange(Vec2 direction) {
    // The height limit is drawn anew on each call, between a quarter and a third of the range. A
    // range of 1.2 gives 0.3 to 0.4, so a target 0.35 higher may fail in one frame and pass in the
    // next.
    const float bandHeight = RandomExtensions::RandomRange(0.25f * _attackRangeMax, _attackRangeMax / 3.0f);
    return std::abs(direction.x) <= _attackRangeMax && std::abs(direction.y) <= bandHeight;
}

void Unit::StartMove() { _movement = StartRoutine(Move(DirectionToTarget())); }

void Unit::StopMove() {
    if (_movement) StopRoutine(_movement);
    _movement = {};
}

Routine Unit::Move(Vec2 /*direction*/) {
    // The wait is part of the routine, so StopMove can cancel the walk before the run animation
    // starts. The direction is not used, since WalkToTarget reads the target's position itself.
    co_await WaitSeconds{RandomExtensions::RandomRange(0.0f, 0.5f)};
    _state = UnitState::Moving;
    PlayAnimation(_animMove, true);
    co_await WalkToTarget(_realSpeed);
}

// The reference is held across frames, so speed must outlive the routine, as the member _realSpeed
// does.
Routine Unit::WalkToTarget(const float& speed) {
    for (bool first = true;; first = false) {
        Unit* target = Target();
        if (!first && target && IsTargetInRange(target->Position() - Position())) {
            Attack();
            co_return;
        }
        if (!_isFreeze) {
            if (!target || target->isDead()) {
                Action();
                co_return;
            }
            const Vec2 toTarget = target->Position() - Position();
            // Dividing by the length makes a step depend on speed alone: at speed 1.5 and a frame
            // of 0.02 s it is 0.03 units, however far the target is. A length of 0 is left out to
            // avoid dividing by it.
            if (const float length = toTarget.Length(); length > 0.0f)
                SetPosition(Position() + toTarget / length * (speed * GetWorld().DeltaTime()));
        }
        co_await WaitFrame{};
    }
}

void Unit::Attack() {
    _state = UnitState::Attack;
    PlayRandomAttack();
}

TrackEntry* Unit::PlayRandomAttack() {
    const std::vector<std::string>& names = AttackNames();
    if (names.empty()) return nullptr;
    const int pick = Random::Shared().Range(0, static_cast<int>(names.size()));
    return PlayAnimation(names[static_cast<std::size_t>(pick)], false);
}

// The caller owns the counter. Attacks 1 and 2 are ordinary and 3 is the skill, whose end leads to
// OnCompleteSkill unless "skill_1" is also listed as an attack name.
void Unit::AttackStrongEveryThird(int& nAttacks) {
    _state = UnitState::Attack;
    ++nAttacks;
    if (nAttacks % 3 == 0)
        PlayAnimation(ANIM_SKILL_TEAM, false);
    else
        PlayRandomAttack();
}

void Unit::HandleAnimationEvent(TrackEntry& /*entry*/, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    // The target is read when the blow lands, not when the attack began, as it may have died or
    // changed in between.
    if (Unit* target = Target(); target && !target->isDead()) target->GetDamage(_damage);
}

void Unit::OnAnimationComplete(TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (IsAttackName(name)) {
        // A soldier that stopped acting (dead, battle over) fights no further.
        if (_isAction) OnCompleteAttack();
    } else if (name == "dead" || name == "dead2" || name == "die") {
        // This branch does not ask for _isAction: Die has already cleared it, and a check would
        // leave the body standing for good.
        OnCompleteDead();
    } else if (name == ANIM_SKILL_TEAM || name == "skill") {
        if (_isAction) OnCompleteSkill();
    }
}

void Unit::OnCompleteAttack() {
    if (_attackDelay > 0.0f)
        StartRoutine(IOnCompleteAttack());
    else
        ContinueFight();
}

// Idle fills the pause between blows while the state stays Attack. If StopAllRoutines ends the
// wait, as in Die, ContinueFight does not run.
Routine Unit::IOnCompleteAttack() {
    PlayAnimation(_animIdle, true);
    co_await WaitSeconds{_attackDelay};
    ContinueFight();
}

void Unit::ContinueFight() {
    if (!TargetAlive()) {
        // The dead target is dropped before Action; otherwise a search that finds nobody would
        // leave it in place and the soldier would go for it again.
        SetTarget(nullptr);
        Action();
        return;
    }
    Idle();
    if (IsTargetInRange(DirectionToTarget()))
        Attack();
    else
        StartMove();
}

void Unit::GetDamage(int damage) {
    if (_isImmortal) return;
    flash_.Strike(_skeleton);
    // Subtracting in 64 bits avoids overflow: -2,000,000,000 less 1,000,000,000 is stored as the
    // lowest int, not wrapped round to a positive health.
    const long long left = static_cast<long long>(_health) - damage;
    _health = static_cast<int>(std::max<long long>(left, std::numeric_limits<int>::min()));
    if (_health <= 0) Die();
}

void Unit::Die() {
    // Works once per soldier, and only between OnReady and OnEnd. Outside that span a hit can take
    // health to 0 or below without killing.
    if (isDead() || !_isAction) return;
    _isAction = false;
    // A frozen skeleton has a time scale of 0; at that scale the death animation would not
    // complete and OnCompleteDead would not be reached.
    SetSkeletonTimeScale(1.0f);
    PlayAnimation(_animDie, false);
    if (_tweener) GetWorld().Tweens().Kill(_tweener);
    _tweener = {};
    // The state is Dead before EndBattle is called below, so OnEnd leaves this soldier's death
    // animation alone.
    _state = UnitState::Dead;
    DropKey();
    if (GameObject* stun = _effectStun.Get()) stun->SetActive(false);
    RemoveTargetCount();
    StopAllRoutines();
    _movement = {};
    BattleField& field = *BattleField::Instance;
    field.Eliminate(*this);
    if (field.end()) GameController::EndBattle();
}

// Undoes the count made in FindTarget. Both choose the counter by this soldier's own isRangeEnemy,
// so its range must not cross 3 while it has a target.
void Unit::RemoveTargetCount() {
    Unit* target = Target();
    if (!target) return;
    if (isRangeEnemy())
        --target->enemyRangeCount;
    else
        --target->enemyMeleeCount;
}

void Unit::OnCompleteDead() {
    if (BattleField::Instance) BattleField::Instance->RemoveUnitFromAllUnits(*this);
    Object().Destroy();
}

void Unit::Stun(float duration) {
    // A stun during a stun is ignored; it neither extends nor restarts the countdown.
    if (_state == UnitState::Stun || isDead()) return;
    _state = UnitState::Stun;
    PlayAnimation(_animIdle, true, 0.0f);
    if (GameObject* stun = _effectStun.Get()) stun->SetActive(true);
    StopMove();
    StartRoutine(DelayForCompleteStun(duration));
}

Routine Unit::DelayForCompleteStun(float duration) {
    co_await WaitFrame{};
    // Rounds up to whole ticks: 0.25 s gives 2.499 and so 3 ticks. The small amount taken off
    // keeps a quotient like 5.0000005 from becoming 6. A duration of 0 gives no ticks.
    int ticks = static_cast<int>(std::ceil(duration / kStunTick - 1e-3f));
    while (ticks > 0) {
        co_await WaitSeconds{kStunTick};
        // A tick that ends during a freeze is not counted, so the stun lasts longer by about the
        // time frozen.
        if (!_isFreeze) --ticks;
    }
    if (GameObject* stun = _effectStun.Get()) stun->SetActive(false);
    if (!TargetAlive()) {
        SetTarget(nullptr);
        Action();
    } else if (IsTargetInRange(DirectionToTarget())) {
        Attack();
    } else {
        StartMove();
    }
}

void Unit::Freeze() {
    // The scale is saved before it is set to 0. Freeze and UnFreeze must alternate, as a second
    // Freeze would save that 0 as the scale to restore.
    _timeScale = SkeletonTimeScale();
    SetSkeletonTimeScale(0.0f);
    _isFreeze = true;
}

void Unit::UnFreeze() {
    SetSkeletonTimeScale(_timeScale);
    _isFreeze = false;
}

void Unit::DoSkillTeamate(const std::string& unitClass) {
    if (team != Team::Player || isDead() || ClassName() != unitClass) return;
    // Walking and waiting routines stop, so none of them starts another animation over the skill.
    // OnCompleteSkill is empty in this class, so a troop class resumes the fight in its own
    // version.
    StopAllRoutines();
    _movement = {};
    PlayAnimation(ANIM_SKILL_TEAM, false);
}

void Unit::ExpireSkillTeamate(const std::string& /*unitClass*/) {}

void Unit::PlaySoundAttack() {
    if (_audioAttack.empty()) return;
    const int pick = Random::Shared().Range(0, static_cast<int>(_audioAttack.size()));
    PlayHitSound(_audioAttack[static_cast<std::size_t>(pick)].Get(), _playSoundProb);
}

void Unit::AddKey() {
    isHaveKey = true;
    Templates& templates = GetWorld().GetTemplates();
    if (GameObject* key = templates.Instantiate(kKeyTemplate, &Object())) {
        // The key stays hidden under the soldier until DropKey shows it.
        key->SetActive(false);
        if (auto* objectKey = key->GetComponent<ObjectKey>()) _objectKey = ComponentRef<ObjectKey>(key->Ref(), objectKey);
    }
    templates.Instantiate(kKeyKeeperTemplate, &Object());
}

void Unit::DropKey() {
    ObjectKey* key = Key();
    if (!isHaveKey || !key) return;
    GameObject& keyObject = key->Object();
    keyObject.SetActive(true);
    // As a child of the soldier the key would be destroyed with it in OnCompleteDead, so it moves
    // to the soldier's parent.
    keyObject.SetParent(Object().Parent(), true);
    // A soldier facing left has a negative x scale, which can carry over to the key; the absolute
    // value keeps its picture from being mirrored.
    keyObject.SetLocalScale({std::abs(keyObject.transform.localScale.x), keyObject.transform.localScale.y});
    GameController::PickUpKey(*key);
}

void Unit::SetLayer(int layer) {
    if (SkeletonAnimation* skeleton = Skeleton()) skeleton->sortingOrder = layer;
}

}  // namespace korvane
