#include "data/scene_object_extensions.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace korvane {

// The button shows the look of its state, so the given picture becomes that state's look.
void SceneObjectExtensions::DisableButton(Button& button, std::string_view spriteDisable) {
    button.disabledSprite = std::string(spriteDisable);
    button.SetInteractable(false);
}

void SceneObjectExtensions::EnableButton(Button& button, std::string_view spriteEnable) {
    button.normalSprite = std::string(spriteEnable);
    button.SetInteractable(true);
}

void SceneObjectExtensions::EliminateAnim(GameObject& button) {
    button.GetWorld().Tweens().KillTarget(&button);
    button.SetLocalScale({1.0f, 1.0f});
    if (Image* image = button.GetComponent<Image>()) image->color = Color::White();
}

}  // namespace korvane
