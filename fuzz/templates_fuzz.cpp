// A template tree (docs/templates.md) with any of the registered components, copied into
// a wired game world, touched, stepped and drawn, then destroyed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/json_text.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GameWorld game;
    const auto tree = ParseJson(fuzz::AsText(data, size), "fuzz/template.json");
    if (!tree) return 0;
    World& world = game.Get();
    world.GetTemplates().Define("fuzz/template", *tree, "fuzz/template.json");
    GameObject* copy = world.GetTemplates().Instantiate("fuzz/template", nullptr);
    if (!copy) return 0;
    const ObjectRef ref = copy->Ref();
    std::vector<std::string> touched{copy->Path()};
    for (const auto& child : copy->Children()) touched.push_back(child->Path());
    game.Step(2);
    TestDriver driver(world);
    for (const std::string& path : touched) driver.Tap(path);
    game.Step(30);
    if (GameObject* still = ref.Get()) still->Destroy();
    game.Step(1);
    return 0;
}
