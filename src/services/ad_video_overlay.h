#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class World;

// The rewarded video of the ad stand-in: a made-up advertisement over the whole screen
// that swallows touches, a countdown to the reward and a close button that is always
// there. The countdown runs in real time, so the game's time scale does not hold it; the
// game keeps running behind.
class AdVideoOverlay : public ComponentOf<AdVideoOverlay> {
public:
    static constexpr std::string_view kObjectName = "AdVideo";
    static constexpr std::string_view kCloseButton = "btnClose";

    explicit AdVideoOverlay(float seconds) : seconds_(seconds) {}

    // Builds the overlay as a root kept across scene changes; the countdown starts at once.
    static AdVideoOverlay& Create(World& world, float seconds);

    // The countdown reached its end.
    Event<> onRewarded;
    // The player closed the video; the overlay is destroyed at the end of the frame.
    Event<> onClosed;

    void SetPaused(bool paused) { paused_ = paused; }
    bool Rewarded() const { return rewarded_; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void ShowProgress();
    void Close();

    ObjectRef _btnClose;
    ObjectRef _textCountdown;
    ObjectRef _progress;
    float seconds_;
    float elapsed_ = 0.0f;
    bool rewarded_ = false;
    bool paused_ = false;
    Subscriptions subscriptions_;
};

}  // namespace korvane
