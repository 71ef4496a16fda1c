/*
 * Turns the reward wheel and pays the segment it lands on, for a free spin or a watched video.
 * Both ways meet in StartSpin, which draws the final angle, works out the segment at once and
 * starts the tween. PaySpin then runs from whichever comes first, the wheel stopping or a profile
 * save, and _spinUnpaid keeps it to one payment. The static value holds the last segment paid, so
 * a reopened popup shows the wheel where that win left it.
 */
#include "economy/popup_spin.h"

#include <cmath>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/random_extensions.h"
#include "data/string_extensions.h"
#include "economy/count_time_spin.h"
#include "economy/item_spin.h"
#include "engine/date_time.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/profile_saver.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

bool PopupSpin::isAvailable = false;
std::int64_t PopupSpin::lastTimeAlive = 0;
int PopupSpin::value = 0;

int PopupSpin::SegmentAt(float angle) {
    // fmod keeps the sign of the angle, and the wheel turns towards negative angles, so a negative
    // remainder is lifted by one turn: -2620 gives -100, then 260.
    float z = std::fmod(angle, 360.0f);
    if (z < 0.0f) z += 360.0f;
    // Segments are centred on multiples of 60 degrees, hence the half segment added before
    // dividing: 260 gives 290 / 60, segment 4. From 330 up the result is 6, which is the first
    // half of segment 0 and wraps to it.
    const int segment = static_cast<int>((z + kSegmentDegrees / 2) / kSegmentDegrees);
    return segment >= kSegments ? 0 : segment;
}

void PopupSpin::SaveTime() { lastTimeAlive = Clock::Current().Now().Ticks(); }

void PopupSpin::ResetRunState() {
    isAvailable = false;
    lastTimeAlive = 0;
    value = 0;
}

void PopupSpin::Awake() {
    if (Button* spin = _btnSpin.Get()) spin->onClick.Subscribe(buttons_, [this] { SpinOnClick(); });
    if (Button* ads = _btnSpinAds.Get()) ads->onClick.Subscribe(buttons_, [this] { WatchAdsSpinOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupSpin::OnEnable() {
    // Subscribed here and cleared in OnDisable, so a spin event reaches the wheel only while the
    // popup is enabled.
    MainController::onSpin.Subscribe(hub_, [this] { Spin(); });
    _isSpinning = false;
    ShowSpinButtons();
    SetWheelAngle(static_cast<float>(value) * kSegmentDegrees);
    _btnClose.SetActive(false);
    StartRoutine(ShowCloseLater());
}

void PopupSpin::OnDisable() {
    hub_.Clear();
    _btnClose.SetActive(false);
}

void PopupSpin::OnDestroy() { buttons_.Clear(); }

// The wait for the next free spin, under the video button.
void PopupSpin::Update(float) {
    Text* label = _textNextFree.Get();
    if (!label) return;
    label->Object().SetActive(!isAvailable && !_isSpinning);
    const int left = CountTimeSpin::SecondsLeft();
    // The text is rebuilt only when the second changes. The stored value starts at -1, so a first
    // countdown of zero or more gets written.
    if (isAvailable || left == shownSecondsLeft_) return;
    shownSecondsLeft_ = left;
    label->SetValue("FREE SPIN IN " + StringExtensions::FormatCountdown(left));
}

Routine PopupSpin::ShowCloseLater() {
    co_await WaitSeconds{static_cast<float>(MainModel::remoteConfigValue.timeDelayShowButtonX)};
    // A spin begun during the wait has hidden the close button; OnWheelStopped brings it back
    // instead.
    if (!_isSpinning) _btnClose.SetActive(true);
}

void PopupSpin::ShowSpinButtons() {
    _btnSpin.SetActive(isAvailable);
    _btnSpinAds.SetActive(!isAvailable);
}

ItemSpin* PopupSpin::Segment(int index) const {
    GameObject* segment = index >= 0 ? _items[static_cast<std::size_t>(index)] : nullptr;
    return segment ? segment->GetComponent<ItemSpin>() : nullptr;
}

void PopupSpin::SetWheelAngle(float degrees) {
    if (GameObject* wheel = _circle.Get()) wheel->SetLocalRotation(degrees);
}

void PopupSpin::SpinOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    StartSpin(isAvailable);
}

void PopupSpin::WatchAdsSpinOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // No turn starts here: the wheel moves when MainController::onSpin calls Spin().
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_SPIN);
    TrackingManager::WatchAdsSpin();
}

void PopupSpin::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Spin);
}

// A watched video's spin: never the free one, even when the wait ran out meanwhile.
void PopupSpin::Spin() { StartSpin(false); }

void PopupSpin::StartSpin(bool isFree) {
    GameObject* wheel = _circle.Get();
    // Checked before the buttons are hidden, because only OnWheelStopped shows them again: a
    // refused spin must leave them as they are.
    if (_isSpinning || !wheel) return;
    for (const Part<Button>* button : {&_btnClose, &_btnSpin, &_btnSpinAds}) button->SetActive(false);
    const float r = RandomExtensions::RandomRange(0.0f, 360.0f);
    _isSpinning = true;
    _spinIsFree = isFree;
    const float from = wheel->transform.localRotation;
    // The target is absolute, so the landing depends on r alone and not on where the wheel stands.
    // With r = 100 it is -2620, segment 4; from 240 degrees the wheel then turns 2860 degrees.
    const float to = -kFullTurnsDegrees - r;
    // Where the wheel will stop is known now: a save before it stops (the game paused or
    // left) pays the spin, so it is never lost.
    _landing = SegmentAt(to);
    _spinUnpaid = true;
    ProfileSaver::onBeforeSave.Subscribe(saves_, [this] { PaySpin(); });
    TweenDef turn;
    turn.duration = kSpinSeconds;
    turn.target = wheel;
    turn.update = [wheel, from, to](float t) { wheel->SetLocalRotation(from + (to - from) * t); };
    turn.onComplete = [this] { OnWheelStopped(); };
    GetWorld().Tweens().Start(std::move(turn));
    AudioManager::Instance().Play(GameConstant::AUDIO_SPIN);
}

void PopupSpin::OnWheelStopped() {
    GameObject* wheel = _circle.Get();
    // Brought back within one turn, so the next spin turns as far as this one.
    float z = wheel ? std::fmod(wheel->transform.localRotation, 360.0f) : 0.0f;
    if (z < 0.0f) z += 360.0f;
    SetWheelAngle(z);
    // Paid before the buttons are chosen, so ShowSpinButtons reads isAvailable after UseFreeSpin
    // has had its turn.
    PaySpin();
    ShowSpinButtons();
    _btnClose.SetActive(true);
    _isSpinning = false;
}

void PopupSpin::PaySpin() {
    if (!_spinUnpaid) return;
    // Cleared before the reward is paid: should paying cause a save, the nested call returns at
    // the check above.
    _spinUnpaid = false;
    saves_.Clear();
    value = _landing;
    if (ItemSpin* segment = Segment(value)) MainController::CompleteSpin(segment->data);
    // Only the free spin starts the wait again.
    if (_spinIsFree) CountTimeSpin::UseFreeSpin();
}

}  // namespace korvane
