/*
 * Builds the content and the world that the battle tests run in, and checks afterwards that
 * nothing is left behind. Set-up registers the component types, writes one skeleton and the effect
 * templates as JSON into a temporary folder, then makes a world with a battle field. A test next
 * asks for a soldier template, which is written to the same folder, and spawns copies of it by
 * path. Time moves only when the test steps the world. Tear-down destroys the world first and then
 * looks for leftover listeners and logged messages.
 */
#include "battle_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "audio_test_clip.h"
#include "battle/battle_types.h"
#include "battle/game_controller.h"
#include "engine/audio/audio_types.h"
#include "engine/game_object.h"
#include "engine/physics/physics_types.h"
#include "engine/skeleton/skeleton_data_cache.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/templates.h"
#include "engine/ui/ui_types.h"

namespace korvane::testing {
namespace {

using nlohmann::json;

// A negative hit time, the default, means an animation without events; otherwise it carries one
// "attack" event at that time, which is when a blow or a shot takes effect.
json Animation(float duration, float hitAt = -1.0f) {
    json animation = {{"duration", duration}};
    if (hitAt >= 0.0f) animation["events"] = json::array({{{"t", hitAt}, {"name", "attack"}}});
    return animation;
}

// The animations cover the names used by the different classes, so one skeleton fits them all. A
// template naming an animation outside these lists needs it added here.
json SkeletonDocument() {
    json animations = json::object();
    for (const char* name : {"idle", "power_idle"}) animations[name] = Animation(anim::kIdle);
    for (const char* name : {"run", "walk", "power_run"}) animations[name] = Animation(anim::kMove);
    for (const char* name : {"attack_1", "attack_2", "attack_3", "power_attack_1", "power_attack_2", "power_attack_3", "skill"})
        animations[name] = Animation(anim::kAttack, anim::kAttackHit);
    animations["skill_1"] = Animation(anim::kSkill, anim::kSkillHit);
    for (const char* name : {"dead", "dead2", "die"}) animations[name] = Animation(anim::kDeath);
    for (const char* name : {"jump_down", "jump_up"}) animations[name] = Animation(anim::kJump);
    animations["bomb"] = Animation(anim::kBomb);

    json skins = {{"default", json::object()}};
    // Gives blue_1 to blue_10 and red_1 to red_10, one empty skin for each side and level, so a
    // soldier spawned at a level from 1 to 10 has a skin to wear.
    for (const char* side : {"blue_", "red_"})
        for (int level = 1; level <= 10; ++level) skins[side + std::to_string(level)] = json::object();

    return {
        {"name", "soldier"},
        {"bones", json::array({{{"name", "root"},
                                {"children", json::array({{{"name", "body"}, {"pos", {0, 0.5}}},
                                                          {{"name", "weapon"}, {"pos", {0.3, 0.6}}}})}}})},
        {"slots", json::array({{{"name", "body"}, {"bone", "body"}}})},
        {"skins", skins},
        {"events", {{"attack", json::object()}}},
        {"animations", animations},
    };
}

// The shape's own fields are merged over the common ones, so a key given in both takes the value
// from fields.
json Trigger(const char* shape, const json& fields) {
    json collider = {{"type", shape}, {"isTrigger", true}};
    collider.update(fields);
    return collider;
}

json Child(const std::string& name, Vec2 at, json components = json::array()) {
    return {{"name", name}, {"position", {at.x, at.y}}, {"components", std::move(components)}};
}

// The class component's fields beyond the shared ones.
json ClassFields(UnitClass unitClass) {
    // These values are laid over the shared defaults: an Archer's reach of 6.5 replaces 1.2, for
    // example. A class without a case adds nothing and keeps the defaults.
    switch (unitClass) {
        case UnitClass::Archer: return {{"attackRangeMax", 6.5}, {"arrow", fx::kArrow}};
        case UnitClass::Gandalf:
            return {{"attackRangeMax", 6.0}, {"objectThunderBallBlue", fx::kThunderBallBlue},
                    {"objectThunderBallRed", fx::kThunderBallRed}, {"damageRatioSkill", 35}};
        case UnitClass::Shotgun:
            return {{"attackRangeMax", 4.5}, {"attackNames", {"attack_1", "attack_2"}}, {"effectStrongBow", fx::kStrongBow},
                    {"damageRatioSkill", 20}, {"nearAttackRange", 1.0}};
        case UnitClass::Orc: return {{"attackRangeMax", 1.5}, {"effectBrokeGround", fx::kGroundBreak}, {"damageRatioSkill", 35}};
        case UnitClass::Boomer: return {{"effectBombExplode", fx::kBomb}};
        case UnitClass::SwordMan: return {{"speedRush", 2.6}};
        case UnitClass::Viking: return {{"attackNames", {"attack_1", "attack_2", "attack_3"}}};
        default: return json::object();
    }
}

// Takes the writer as a function because the fixture's Write is a protected member that a free
// function cannot call.
void WriteEffects(const std::function<void(const std::string&, const json&)>& write) {
    // Arrows start with gravity on; a straight shot switches it off on its own copy.
    const json body = {{"type", "Rigidbody2D"}, {"gravityScale", 1}};
    write(fx::kArrow, {{"name", "Arrow"},
                       {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "fx/arrow"}},
                                                   body,
                                                   Trigger("BoxCollider2D", {{"size", {0.14, 0.5}}, {"offset", {0, 0.1}}}),
                                                   {{"type", "Arrow"}, {"imgArrowLand", "fx/arrow-land"}}})},
                       {"children", json::array({Child("trail", {0, -0.35}, json::array({{{"type", "SpriteRenderer"}}})),
                                                 Child("audio", {0, 0})})}});
    // The two balls differ only in path and name, and both point to the same chain template.
    for (const auto& [path, name] : {std::pair{fx::kThunderBallBlue, "BallBlue"}, std::pair{fx::kThunderBallRed, "BallRed"}})
        write(path, {{"name", name},
                     {"components", json::array({{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                                 Trigger("CircleCollider2D", {{"radius", 0.2}}),
                                                 {{"type", "ThunderBall"}, {"objectThunderChain", fx::kThunderChain}, {"force", 10}}})}});
    write(fx::kThunderChain,
          {{"name", "Chain"},
           {"components", json::array({{{"type", "ThunderChain"}, {"textures", {"fx/l1", "fx/l2", "fx/l3"}}, {"fps", 30}}})},
           {"children", json::array({Child("line", {0, 0}, json::array({{{"type", "SpriteRenderer"}}}))})}});
    write(fx::kGroundBreak,
          {{"name", "GroundBreak"},
           {"components", json::array({Trigger("BoxCollider2D", {{"size", {2.2, 0.9}},
                                                                 {"offset", {0, 0.2}}}),
                                       {{"type", "GroundBroker"}}})}});
    write(fx::kBomb, {{"name", "Bomb"},
                      {"components", json::array({Trigger("CircleCollider2D", {{"radius", 1.4}, {"offset", {0, 0.4}}}),
                                                  {{"type", "Bomb"}}})}});
    write(fx::kStrongBow,
          {{"name", "StrongBow"},
           {"components", json::array({Trigger("CircleCollider2D", {{"radius", 0.6}, {"offset", {0, 0.5}}}),
                                       {{"type", "StrongBow"}, {"knockBackRatio", 0.5}, {"stunDuration", 1}}})}});
}

}  // namespace

void BattleTest::SetUp() {
    // The types are registered before any template is instantiated, since templates name their
    // components by these type strings.
    ModelTest::SetUp();
    RegisterSkeletonTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterBattleTypes();
    // The cache is shared between tests, and each test writes its skeleton under the same name
    // into a new folder, so entries from an earlier test must not survive.
    SkeletonDataCache::Clear();
    Write("skeletons/soldier", SkeletonDocument());
    WriteEffects([this](const std::string& path, const json& document) { Write(path, document); });
    testing_support::WriteTestWav(dir / "audio/hit.wav", 4410);

    world = std::make_unique<World>();
    world->SetContent(&content);
    world->SetAudio(&audio);
    // Posing is off by default because most tests look only at game state; a test that depends on
    // drawing turns it on again after this set-up.
    world->SetPosesSkeletons(false);
    // The field belongs to the world: this pointer is good only until tear-down resets the world.
    field = &world->CreateObject("BattleField").AddComponent<BattleField>();
}

void BattleTest::TearDown() {
    // The test's own listeners go first, so that the count below finds only those that the battle
    // code failed to remove.
    listeners.Clear();
    world.reset();
    SkeletonDataCache::Clear();
    EXPECT_EQ(BattleField::Instance, nullptr);
    // The hub's events are static: nothing of this test may still listen.
    const int listening = GameController::onStartBattle.SubscriberCount() + GameController::onEndBattle.SubscriberCount() +
                          GameController::openPopupEvent.SubscriberCount() + GameController::closePopupEvent.SubscriberCount() +
                          GameController::onEliminateUnit.SubscriberCount() + GameController::onClaimBonusReward.SubscriberCount() +
                          GameController::onUpdateMoneyInfo.SubscriberCount() + GameController::onLoadSceneHome.SubscriberCount() +
                          GameController::onLoadSceneGame.SubscriberCount() + GameController::onDoSkillTeamate.SubscriberCount() +
                          GameController::onExpireSkillTeamate.SubscriberCount() + GameController::onFreezeBattle.SubscriberCount() +
                          GameController::onUnFreezeBattle.SubscriberCount() +
                          GameController::onCalculatePlaySoundProb.SubscriberCount() + GameController::onPickUpKey.SubscriberCount();
    EXPECT_EQ(listening, 0);
    // A missing template, skin or sound shows up here.
    EXPECT_EQ(log.Text(), "");
    ModelTest::TearDown();
}

void BattleTest::Write(const std::string& resource, const json& document) const {
    // Resources are named without an extension: "skeletons/soldier" becomes
    // skeletons/soldier.json, and missing folders are created on the way.
    const std::filesystem::path file = dir / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(file, std::ios::binary) << document.dump();
}

std::string BattleTest::Soldier(UnitClass unitClass, const json& fields) {
    json unit = {{"type", std::string(ToString(unitClass))},
                 {"attackRangeMax", 1.2},
                 {"speed", 1.5},
                 {"attackDelay", 0.0},
                 {"attackNames", {"attack_1"}},
                 {"audioAttack", {"sfx"}},
                 {"effectStun", "stun"}};
    // Later updates win: shared defaults, then the class's fields, then the test's. A key is
    // replaced whole, not merged, so an empty attackNames list leaves the soldier with no attacks
    // at all.
    unit.update(ClassFields(unitClass));
    unit.update(fields);
    json children = json::array({
        {{"name", "Body"},
         {"tag", "Body"},
         {"components", json::array({Trigger("BoxCollider2D", {{"size", {0.5, 1.0}}, {"offset", {0, 0.5}}})})}},
        Child("sfx", {0, 0}, json::array({{{"type", "AudioSource"}, {"clip", "audio/hit"}}})),
        Child("shotPoint", {0.4, 0.7}),
        Child("shotPoint5Arrows", {0.3, 0.9}),
    });
    // The child carries the name that effectStun refers to and starts inactive, so a fresh soldier
    // does not show as stunned.
    json stun = Child("stun", {0, 1.2});
    stun["active"] = false;
    children.push_back(stun);
    std::string name(ToString(unitClass));
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The running number keeps templates apart: two Archers made in one test become archer-1 and
    // archer-2, so the second does not overwrite the first.
    const std::string path = "soldiers/" + name + "-" + std::to_string(++soldierCount_);
    Write(path, {{"name", std::string(ToString(unitClass))},
                 {"components", json::array({{{"type", "SkeletonAnimation"}, {"skeleton", "soldier"}, {"animation", "idle"}}, unit})},
                 {"children", children}});
    return path;
}

Unit& BattleTest::Spawn(const std::string& soldierTemplate, Team team, Vec2 at, const SoldierStats& stats) {
    GameObject* object = world->GetTemplates().Instantiate(soldierTemplate, nullptr);
    EXPECT_NE(object, nullptr) << soldierTemplate;
    object->SetLocalPosition(at);
    // Mirroring x turns the bot to the left and its children with it: a shot point 0.4 ahead of
    // the soldier ends up 0.4 to its left. The y scale stays as the template has it.
    if (team == Team::Bot) object->SetLocalScale({-1.0f, object->transform.localScale.y});
    Unit* unit = object->GetComponent<Unit>();
    EXPECT_NE(unit, nullptr) << soldierTemplate;
    // The unit gets its team and stats before it joins the field, so the field never holds a
    // soldier without them.
    unit->Init(team, stats.row, stats.health, stats.damage, stats.level);
    field->AddUnit(*unit, team);
    return *unit;
}

void BattleTest::Steps(int count) {
    // Each step has the same length of 1/60 s, so a run does not depend on the speed of the
    // machine.
    for (int i = 0; i < count; ++i) world->Step(kStep);
}

}  // namespace korvane::testing
