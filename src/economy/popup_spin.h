#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ItemSpin;
class Text;

// The wheel of six rewards: a free spin whenever the countdown has run out, a spin for a
// rewarded video at any other time. The wheel turns seven turns and a random angle and
// pays the segment under the pointer.
class PopupSpin : public ComponentOf<PopupSpin> {
public:
    static constexpr int kSegments = 6;
    static constexpr float kSegmentDegrees = 360.0f / kSegments;
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kFullTurnsDegrees = 2520.0f;

    // The free spin is ready.
    static bool isAvailable;
    // When the countdown last stopped in this run, in clock ticks; 0 until then.
    static std::int64_t lastTimeAlive;
    // The segment won last.
    static int value;

    // The segment under the pointer at a wheel angle (any angle; brought to 0..360).
    static int SegmentAt(float angle);
    static void SaveTime();
    // Back to a run's start (a new player's game).
    static void ResetRunState();

    void SpinOnClick();
    void WatchAdsSpinOnClick();
    void CloseOnClick();
    void Spin();
    bool IsSpinning() const { return _isSpinning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

private:
    void StartSpin(bool isFree);
    void ShowSpinButtons();
    void OnWheelStopped();
    // Pays the segment the wheel lands on, once.
    void PaySpin();
    Routine ShowCloseLater();
    ItemSpin* Segment(int index) const;
    void SetWheelAngle(float degrees);

    PartObject _circle{this, "circle", "content/wheel/circle"};
    PartObjects _items{this, "items", {"content/wheel/circle/segment-0", "content/wheel/circle/segment-1",
                                       "content/wheel/circle/segment-2", "content/wheel/circle/segment-3",
                                       "content/wheel/circle/segment-4", "content/wheel/circle/segment-5"}};
    Part<Button> _btnSpin{this, "btnSpin", "content/btnSpin"};
    Part<Button> _btnSpinAds{this, "btnSpinAds", "content/btnSpinAds"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    Part<Text> _textNextFree{this, "textNextFree", "content/textNextFree", Need::Optional};
    bool _isSpinning = false;
    // This spin is the free one (the free button's, not a video's).
    bool _spinIsFree = false;
    int shownSecondsLeft_ = -1;
    int _landing = 0;
    bool _spinUnpaid = false;
    Subscriptions saves_;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
