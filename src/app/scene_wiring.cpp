#include "app/scene_wiring.h"

#include "app/placeholder_scene.h"
#include "battle/battle_types.h"
#include "data/game_constant.h"
#include "engine/audio/audio_types.h"
#include "engine/clip_player.h"
#include "engine/physics/physics_types.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/canvas_group.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "engine/world.h"
#include "screens/loading_scene.h"
#include "screens/loading_screen.h"

namespace korvane {
namespace {

// Clip properties of screen objects: opacity through a canvas group and the anchored
// position of the layout rectangle.
void RegisterClipProperties() {
    ClipPlayer::RegisterProperty("alpha", [](GameObject& o, float v) {
        CanvasGroup* group = o.GetComponent<CanvasGroup>();
        if (!group) group = &o.AddComponent<CanvasGroup>();
        group->alpha = v;
    });
    ClipPlayer::RegisterProperty("anchorX", [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.x = v;
    });
    ClipPlayer::RegisterProperty("anchorY", [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.y = v;
    });
}

// A scene is one object tree in content: "scenes/<name>".
SceneBuilder FromTemplate(std::string path) {
    return [path = std::move(path)](World& world) {
        if (!world.GetTemplates().Instantiate(path, nullptr))
            Log::Error(std::string(LogMarker::Dev) + " the scene template " + path + " is missing");
    };
}

}  // namespace

void WireScenes(World& world) {
    RegisterUiTypes();
    RegisterSkeletonTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterBattleTypes();
    RegisterClipProperties();
    Templates::RegisterType<ClipPlayer>("ClipPlayer");
    Templates::RegisterType<LoadingScene>("LoadingScene");
    Templates::RegisterType<LoadingScreen>("LoadingScreen");
    Templates::RegisterType<PlaceholderScene>("PlaceholderScene");

    world.RegisterScene(std::string(GameConstant::SCENE_LOADING), FromTemplate("scenes/loading"));
    world.RegisterScene(std::string(GameConstant::SCENE_HOME), FromTemplate("scenes/home"));
    world.RegisterScene(std::string(GameConstant::SCENE_GAME), FromTemplate("scenes/ingame"));
    world.RegisterScene("Gallery", FromTemplate("scenes/gallery"));
}

}  // namespace korvane
