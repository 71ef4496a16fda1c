#include "app/scene_wiring.h"

#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Until the start-up sequence is built the first scene loads the game data and says where
// the game is.
void BuildLoading(World& world) {
    if (const Content* content = world.GetContent()) LoadStartupData(*content);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.CreateChild("labelScene").AddComponent<Text>("Loading");
}

}  // namespace

void WireScenes(World& world) {
    Templates::RegisterType<Text>("Text");
    world.RegisterScene("Loading", BuildLoading);
}

}  // namespace korvane
