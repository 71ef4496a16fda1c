#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"

namespace korvane {

class PreferenceStore;

struct PushMessage {
    std::string from;
};

// Stand-in for the push-messaging service. Starting it hands out the device's
// registration token, made at random once and kept in the store so it stays the same
// from run to run (with no store, a new one each run). Messages arrive through Deliver.
class PushMessaging {
public:
    static constexpr std::string_view kTokenKey = "push-registration-token";

    explicit PushMessaging(PreferenceStore* store) : store_(store) {}

    // Reports the registration token to the listeners of onTokenReceived.
    void Start();
    void Deliver(const PushMessage& message) const { onMessageReceived.Raise(message); }

    Event<const std::string&> onTokenReceived;
    Event<const PushMessage&> onMessageReceived;

private:
    std::string Token();

    PreferenceStore* store_;
};

}  // namespace korvane
