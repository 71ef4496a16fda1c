/*
 * Owns the PushMessaging object and logs its two events; Awake creates it, and Start subscribes
 * before setting it going.
 */
#include "services/fcm_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"

namespace korvane {

void FCMManager::Awake() {
    Singleton<FCMManager>::Awake();
    // The base Awake may have destroyed this object; messaging_ then stays empty and Start returns
    // early.
    if (Object().IsDestroyed()) return;
    messaging_.emplace(GetWorld().Store());
}

void FCMManager::Start() {
    if (!messaging_) return;
    messaging_->onTokenReceived.Subscribe(subscriptions_,
                                          [](const std::string&) { Log::Info("Received a registration token"); });
    messaging_->onMessageReceived.Subscribe(subscriptions_, [](const PushMessage& message) {
        Log::Info("Received a new message from: " + message.from);
    });
    // Comes last because it raises the token event at once, and a listener added afterwards would
    // miss it.
    messaging_->Start();
}

}  // namespace korvane
