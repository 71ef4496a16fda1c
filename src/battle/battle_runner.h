#pragma once

#include <vector>

#include "data/enums.h"

namespace korvane {

class World;
struct UnitGroupInfo;

// What one battle came to.
struct BattleOutcome {
    bool finished = false;  // one side was gone before the time limit
    Team winner = Team::Bot;
    double seconds = 0.0;   // battle time from the tap to the last death
    int steps = 0;
    int playerUnits = 0;    // soldiers at the start
    int botUnits = 0;
    int playerLeft = 0;     // soldiers standing at the end
    int botLeft = 0;
};

// Fights battles in the game's battle scene without anyone at the screen: puts the camp
// and the level into the model, loads "InGame", taps to start and steps at 60 Hz until a
// side is gone. Team skills are not used. The world must have its scenes wired.
class BattleRunner {
public:
    explicit BattleRunner(World& world) : world_(world) {}

    BattleOutcome Run(const std::vector<UnitGroupInfo*>& camp, int level, double maxSeconds = 600.0);

private:
    World& world_;
};

}  // namespace korvane
