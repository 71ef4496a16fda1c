// A level file (the enemy army: a template tree with a Formation of troop templates)
// fought by the default camp in the game's battle scene for a few seconds of game time.

#include <nlohmann/json.hpp>

#include "data/main_model.h"
#include "engine/json_text.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "fuzz_support.h"

using namespace korvane;

namespace {

constexpr int kLevel = 1;
constexpr int kFramesAfterStart = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GameWorld game;
    const std::string source = "levels/level-" + std::to_string(kLevel);
    const auto army = ParseJson(fuzz::AsText(data, size), source + ".json");
    if (!army) return 0;
    World& world = game.Get();
    world.GetTemplates().Define(source, *army, source + ".json");
    MainModel::level = kLevel;
    MainModel::isFirstTimeShowSkill = false;
    world.LoadScene("InGame");
    world.ApplyPendingChanges();
    game.Step(120);  // the way in uncovers the field
    TestDriver(world).Tap("IngameScene/Canvas/panelTapToStart");
    game.Step(kFramesAfterStart);
    return 0;
}
