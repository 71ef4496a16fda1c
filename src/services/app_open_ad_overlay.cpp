/*
 * Assembles the full-screen advertisement from ad_ui pieces and wires up its button. Create puts
 * the children in place before it adds the component, Awake looks the button up by name, and a
 * click runs Close, which tells the listeners and then destroys the overlay object.
 */
#include "services/app_open_ad_overlay.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/ad_ui.h"

namespace korvane {

AppOpenAdOverlay& AppOpenAdOverlay::Create(World& world) {
    GameObject& overlay = ad_ui::Overlay(world, std::string(kObjectName), ad_ui::kFullScreenSortingOrder);
    ad_ui::Backdrop(overlay);
    GameObject& card = ad_ui::Box(overlay, "card", {0.5f, 0.5f}, {0.0f, -40.0f}, {1280.0f, 720.0f});
    card.AddComponent<Image>("ads/app-open");
    ad_ui::Caption(card, "Harbor Tales - sail for free", "Build a port town by the sea", 900.0f);
    ad_ui::AdTag(overlay);
    ad_ui::ImageButton(overlay, std::string(kCloseButton), "ui/button-blue", "Continue to app", {1.0f, 1.0f},
                       {-36.0f, -28.0f}, {460.0f, 104.0f});
    // Added last: Awake dereferences what Find(kCloseButton) returns, so the button has to exist
    // by then.
    return overlay.AddComponent<AppOpenAdOverlay>();
}

void AppOpenAdOverlay::Awake() {
    Object().Find(kCloseButton)->GetComponent<Button>()->onClick.Subscribe(subscriptions_, [this] { Close(); });
}

void AppOpenAdOverlay::Close() {
    // A second click on an overlay already marked for destruction must not raise onClosed again.
    if (Object().IsDestroyed()) return;
    onClosed.Raise();
    Object().Destroy();
}

}  // namespace korvane
