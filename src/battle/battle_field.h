#pragma once

#include <vector>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/vec2.h"

namespace korvane {

class Formation;
class Unit;

// Both armies while they fight: the living units of each side and every unit still on the
// field (the dying included). Answers the soldiers' target queries, tells when the battle
// is over, keeps the draw order in step with the height on screen (when anything draws)
// and works out how often a hit is heard so a crowd does not flood the sound. The two
// armies face each other across x = 0.
class BattleField : public ComponentOf<BattleField> {
public:
    // Chance that none of the units' simultaneous hit sounds is heard is 1 - this.
    static constexpr float CONST_PLAY_SOUND_PROB = 0.999271f;

    // The battle field of the current scene.
    static BattleField* Instance;

    BattleField() = default;
    BattleField(const BattleField&) : BattleField() {}

    Formation* playerFormation = nullptr;
    Formation* botFormation = nullptr;
    std::vector<Unit*> playerUnits;
    std::vector<Unit*> botUnits;
    std::vector<Unit*> allUnits;
    int totalPlayerUnits = 0;
    int totalBotUnits = 0;
    bool isFreeze = false;
    float playSoundProb = 0.0f;

    bool end() const { return playerUnits.empty() || botUnits.empty(); }
    Team winner() const { return playerUnits.empty() ? Team::Bot : Team::Player; }
    int nBotUnitsDead() const { return totalBotUnits - static_cast<int>(botUnits.size()); }

    void AddUnit(Unit& unit, Team team);
    Unit* FindTargetOf(const Unit& unit);
    // The nearest candidate with free attacker places of the searcher's kind; the first
    // candidate is the starting choice whatever its counts. Null for no candidates.
    static Unit* FindNearestUnit(const Unit& unit, const std::vector<Unit*>& candidates);
    // The front-most enemy of the searcher's row, or null.
    Unit* FindNearestUnitSameRow(const Unit& unit);
    // Among the non-Ninja enemies not full for melee attackers, the one in the back line
    // nearest to oldPosition's height; null when there is none.
    static Unit* FindFurthestUnit(Vec2 oldPosition, const std::vector<Unit*>& candidates);
    // Up to count distinct enemies in front of the unit, in random order.
    std::vector<Unit*> FindRandomTargetsInfrontOfFace(const Unit& unit, int count);
    std::vector<Unit*>& GetEnemiesOf(const Unit& unit);
    Formation* GetFormationOf(const Unit& unit) const;
    void Eliminate(Unit& unit);
    void RemoveUnitFromAllUnits(Unit& unit);
    void CalculatePlaySoundProb();
    void RandomKey();
    // A unit object going away for any reason leaves every list.
    void Forget(const Unit& unit);
    // Sorts allUnits from the highest on screen to the lowest and numbers their layers.
    void UpdateDrawOrder();

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    std::vector<float> heights_;  // scratch of UpdateDrawOrder, kept to avoid allocating
};

}  // namespace korvane
