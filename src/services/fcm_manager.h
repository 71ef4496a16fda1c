#pragma once

#include <optional>
#include <string_view>

#include "engine/event.h"
#include "engine/singleton.h"
#include "services/push_messaging.h"

namespace korvane {

// Listens to the push-messaging service and records what it reports in the log; the
// registration token itself never reaches the log.
class FCMManager : public Singleton<FCMManager> {
public:
    static constexpr std::string_view kTypeName = "FCMManager";

    // The service the manager listens to, made over the world's store when it wakes.
    PushMessaging& Messaging() { return *messaging_; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::optional<PushMessaging> messaging_;
    Subscriptions subscriptions_;
};

}  // namespace korvane
