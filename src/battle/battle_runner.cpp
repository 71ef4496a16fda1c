/*
 * Plays one battle to its result in a plain loop. Run fills the model before it loads the scene,
 * starts the fight through the scene's own tap handler, then counts steps until end() or the limit
 * and copies the tallies out of the field.
 */
#include "battle/battle_runner.h"

#include "battle/battle_field.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/fixed_stepper.h"
#include "engine/world.h"

namespace korvane {

BattleOutcome BattleRunner::Run(const std::vector<UnitGroupInfo*>& camp, int level, double maxSeconds) {
    MainModel::campData = camp;
    MainModel::level = level;
    // Nobody is there to take the skill tutorial.
    MainModel::isFirstTimeShowSkill = false;
    world_.LoadScene(std::string(GameConstant::SCENE_GAME));
    world_.ApplyPendingChanges();
    world_.Step(FixedStepper::kStepSeconds);

    BattleOutcome outcome;
    auto* scene = world_.FindComponent<GamePlayScene>();
    // Instance is set in the field's Awake, so it is read only after the scene has been loaded and
    // stepped once.
    BattleField* field = BattleField::Instance;
    if (!scene || !field) return outcome;
    outcome.playerUnits = field->totalPlayerUnits;
    outcome.botUnits = field->totalBotUnits;
    scene->TapToStartOnClick();
    // The default 600 seconds at 60 steps a second allow 36000 steps.
    const int maxSteps = static_cast<int>(maxSeconds / FixedStepper::kStep);
    while (!field->end() && outcome.steps < maxSteps) {
        world_.Step(FixedStepper::kStepSeconds);
        ++outcome.steps;
    }
    outcome.finished = field->end();
    // At the time limit winner() still names the player's side, as its list is not empty; finished
    // tells whether the result counts.
    outcome.winner = field->winner();
    outcome.seconds = outcome.steps * FixedStepper::kStep;
    outcome.playerLeft = static_cast<int>(field->playerUnits.size());
    outcome.botLeft = static_cast<int>(field->botUnits.size());
    return outcome;
}

}  // namespace korvane
