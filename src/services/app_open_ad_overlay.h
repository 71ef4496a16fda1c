#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/event.h"

namespace korvane {

class World;

// The app-open advertisement of the stand-in service: a made-up advertisement over the
// whole screen that swallows touches, left with its "Continue to app" button.
class AppOpenAdOverlay : public ComponentOf<AppOpenAdOverlay> {
public:
    static constexpr std::string_view kObjectName = "AdAppOpen";
    static constexpr std::string_view kCloseButton = "btnClose";

    // Builds the overlay as a root kept across scene changes.
    static AppOpenAdOverlay& Create(World& world);

    // The player left the advertisement; the overlay is destroyed at the end of the frame.
    Event<> onClosed;

protected:
    void Awake() override;

private:
    void Close();

    Subscriptions subscriptions_;
};

}  // namespace korvane
