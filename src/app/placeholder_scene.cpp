/*
 * Uncovers the screen when the scene starts, then wires the next button to leave through the
 * loading screen. Without that screen or the button, nothing is subscribed.
 */
#include "app/placeholder_scene.h"

#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/loading_screen.h"
#include "services/tracking_manager.h"

namespace korvane {

void PlaceholderScene::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, "next", next_); }

void PlaceholderScene::Start() {
    LoadingScreen* screen = GetWorld().FindComponent<LoadingScreen>();
    if (screen) screen->TransiteIn();
    GameObject* next = GetWorld().FindActiveByName("btnNext");
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    if (!button || !screen) return;
    button->onClick.Subscribe(subscriptions_, [screen, this] {
        // Any value other than the game scene, an unread field included, leads home.
        if (next_ == GameConstant::SCENE_GAME) {
            TrackingManager::StartLevelXX(MainModel::level);
            TrackingManager::StartLevel(MainModel::level);
            screen->TransiteOutGame();
        } else
            screen->TransiteOutHome();
    });
}

// The click handler holds this object, so its subscription must not outlive it.
void PlaceholderScene::OnDestroy() { subscriptions_.Clear(); }

}  // namespace korvane
