/*
 * Plays the rewarded video: a full-screen overlay counts real seconds up to its length, raises the
 * reward and then stays until the player closes it. Create builds the children before it adds the
 * component, because Awake finds them by name. Update moves the countdown and ShowProgress draws
 * it, while Close works at any moment and reports the closing whether or not the reward was
 * reached.
 */
#include "services/ad_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "services/ad_ui.h"

namespace korvane {
namespace {

constexpr Vec2 kCardSize{1200.0f, 720.0f};

// The made-up game the video advertises, on a card with its name and a play button look.
void BuildAdvertisement(GameObject& overlay) {
    GameObject& card = ad_ui::Box(overlay, "card", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    card.AddComponent<Image>("ads/video-card");
    ad_ui::Caption(card, "Castle Bloom - play free", "Grow a castle of flowers!", 780.0f);
    GameObject& play = ad_ui::Box(card, "play", {1.0f, 0.0f}, {-56.0f, 46.0f}, {300.0f, 112.0f});
    play.AddComponent<Image>("ui/button-green");
    ad_ui::Label(play, "Text", "PLAY", 44.0f, {0.5f, 0.5f}, {0.0f, 6.0f}, {300.0f, 112.0f});
    ad_ui::AdTag(overlay);
}

void BuildProgress(GameObject& overlay) {
    GameObject& progress = ad_ui::Box(overlay, "progress", {0.5f, 0.0f}, {0.0f, 56.0f}, {kCardSize.x, 56.0f});
    progress.AddComponent<Image>("ui/progress-frame").raycastTarget = false;
    GameObject& fill = progress.CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    fill.AddComponent<Image>("ui/progress-fill").raycastTarget = false;
    progress.AddComponent<Slider>().interactable = false;
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Create(World& world, float seconds) {
    GameObject& overlay = ad_ui::Overlay(world, std::string(kObjectName), ad_ui::kFullScreenSortingOrder);
    ad_ui::Backdrop(overlay);
    BuildAdvertisement(overlay);
    BuildProgress(overlay);
    ad_ui::Label(overlay, "textCountdown", "", 48.0f, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 72.0f});
    ad_ui::ImageButton(overlay, std::string(kCloseButton), "ui/button-close", "", {1.0f, 1.0f}, {-36.0f, -36.0f},
                       {96.0f, 96.0f});
    // A negative length counts as 0, which grants the reward on the first update that is not
    // paused.
    return overlay.AddComponent<AdVideoOverlay>(std::max(0.0f, seconds));
}

void AdVideoOverlay::Awake() {
    // The names here must match those Create gave the children, since the result of Find is used
    // directly.
    _btnClose = Object().Find(kCloseButton)->Ref();
    _textCountdown = Object().Find("textCountdown")->Ref();
    _progress = Object().Find("progress")->Ref();
    _btnClose.Get()->GetComponent<Button>()->onClick.Subscribe(subscriptions_, [this] { Close(); });
    ShowProgress();
}

void AdVideoOverlay::Update(float) {
    // Stopping once rewarded is what keeps onRewarded to a single report.
    if (paused_ || rewarded_) return;
    elapsed_ += GetWorld().RealDeltaTime();
    // Set before drawing and raising, so the label already reads "Reward granted" and a listener
    // asking Rewarded() gets true.
    if (elapsed_ >= seconds_) rewarded_ = true;
    ShowProgress();
    if (rewarded_) onRewarded.Raise();
}

void AdVideoOverlay::ShowProgress() {
    // A length of 0 gives no ratio, so the bar is simply drawn full.
    if (GameObject* progress = _progress.Get())
        progress->GetComponent<Slider>()->SetValue(seconds_ > 0.0f ? elapsed_ / seconds_ : 1.0f);
    if (GameObject* label = _textCountdown.Get()) {
        // Rounded up, so 0 is not shown while time remains: 5 seconds with 0.2 elapsed leaves 4.8
        // and reads 5.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, seconds_ - elapsed_)));
        label->GetComponent<Text>()->SetValue(rewarded_ ? "Reward granted" : "Reward in " + std::to_string(left));
    }
}

void AdVideoOverlay::Close() {
    // The object lives on until the end of the frame, so a second click can still arrive; it must
    // not report the closing again.
    if (Object().IsDestroyed()) return;
    onClosed.Raise();
    Object().Destroy();
}

}  // namespace korvane
