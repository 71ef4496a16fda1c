#include "app/scene_wiring.h"

#include "engine/templates.h"
#include "engine/text.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Until the start-up sequence is built the first scene only says where the game is.
void BuildLoading(World& world) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.CreateChild("labelScene").AddComponent<Text>("Loading");
}

}  // namespace

void WireScenes(World& world) {
    Templates::RegisterType<Text>("Text");
    world.RegisterScene("Loading", BuildLoading);
}

}  // namespace korvane
