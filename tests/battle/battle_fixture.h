#pragma once

// A headless battle over a temp content folder: one small skeleton that every soldier
// wears, soldier templates made per test, the effect templates and a battle field.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/battle_field.h"
#include "battle/unit.h"
#include "data/enums.h"
#include "engine/audio/null_audio.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/world.h"
#include "model_fixture.h"
#include "temp_dir.h"

namespace korvane::testing {

// Lengths of the test skeleton's animations and the times of their "attack" events.
namespace anim {
inline constexpr float kIdle = 1.0f;      // idle, power_idle
inline constexpr float kMove = 0.5f;      // run, walk, power_run
inline constexpr float kAttack = 0.5f;    // attack_1..3, power_attack_1..3, skill
inline constexpr float kAttackHit = 0.25f;
inline constexpr float kSkill = 0.6f;     // skill_1
inline constexpr float kSkillHit = 0.3f;
inline constexpr float kDeath = 0.8f;     // dead, dead2, die
inline constexpr float kJump = 0.3f;      // jump_down, jump_up
inline constexpr float kBomb = 0.3f;
}  // namespace anim

// Effect templates written into the content folder.
namespace fx {
inline constexpr const char* kArrow = "fx/arrow";
inline constexpr const char* kThunderBallBlue = "fx/thunder-ball-blue";
inline constexpr const char* kThunderBallRed = "fx/thunder-ball-red";
inline constexpr const char* kThunderChain = "fx/thunder-chain";
inline constexpr const char* kGroundBreak = "fx/ground-break";
inline constexpr const char* kBomb = "fx/bomb";
inline constexpr const char* kStrongBow = "fx/strong-bow";
}  // namespace fx

struct SoldierStats {
    int health = 100;
    int damage = 10;
    int level = 1;
    int row = 0;
};

class BattleTest : public ModelTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A content file under the temp folder.
    void Write(const std::string& resource, const nlohmann::json& document) const;
    // A template of a soldier of the class with a short melee reach, one attack ("attack_1"),
    // no attack delay and the class's effect templates; fields replace the class
    // component's. Returns its path.
    std::string Soldier(UnitClass unitClass, const nlohmann::json& fields = nlohmann::json::object());
    // A copy of the template at a place, initialised and on the battle field; bots face left.
    Unit& Spawn(const std::string& soldierTemplate, Team team, Vec2 at, const SoldierStats& stats = {});
    template <class T>
    T& SpawnAs(const std::string& soldierTemplate, Team team, Vec2 at, const SoldierStats& stats = {}) {
        auto* unit = dynamic_cast<T*>(&Spawn(soldierTemplate, team, at, stats));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    void Steps(int count);
    void Run(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
    // Steps until the condition holds, at most the given seconds; whether it came.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            if (condition()) return true;
            world->Step(kStep);
        }
        return condition();
    }

    // The components of that type in the open scenes, inactive objects included.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const Scene* scene : world->OpenScenes())
            for (const auto& root : scene->Roots()) root->GetComponentsInChildren(found, true);
        return found;
    }

    // The test's own listeners on the battle's events; cleared before the world goes.
    Subscriptions listeners;
    LogCapture log;
    TempDir dir{"battle"};
    Content content{dir.Path()};
    NullAudio audio;
    std::unique_ptr<World> world;
    BattleField* field = nullptr;

private:
    int soldierCount_ = 0;
};

}  // namespace korvane::testing
