#include "economy/count_time_spin.h"

#include <algorithm>
#include <limits>
#include <string>

#include "army/main_controller.h"
#include "data/main_model.h"
#include "data/string_extensions.h"
#include "economy/popup_spin.h"
#include "engine/date_time.h"
#include "engine/text.h"
#include "screens/profile_saver.h"

namespace korvane {
namespace {

constexpr std::string_view kReadyText = "SPIN";

// The countdown of the home scene being shown now, if any.
CountTimeSpin* running = nullptr;

std::int64_t NowTicks() { return Clock::Current().Now().Ticks(); }

// Every save writes the seconds left as of that moment, with or without a countdown
// running, so the stored seconds and the stored save time always go together.
void KeepCountdownInSaves() {
    static Subscriptions runLong;
    if (!runLong.Empty()) return;
    ProfileSaver::onBeforeSave.Subscribe(runLong, [] {
        MainModel::timeRemainSpin = CountTimeSpin::SecondsLeft();
        PopupSpin::SaveTime();
    });
}

}  // namespace

int CountTimeSpin::RemainingAt(std::int64_t baseTicks, int remain, std::int64_t nowTicks, int fullSeconds) {
    // 64-bit throughout: a base of 0 (never saved) is two thousand years of seconds.
    std::int64_t elapsed = 0;
    if (nowTicks > baseTicks) elapsed = (nowTicks - baseTicks) / DateTime::TicksPerSecond;
    if (elapsed >= remain) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(remain - elapsed, 0, std::max(fullSeconds, 0)));
}

int CountTimeSpin::FullSeconds() {
    const std::int64_t minutes = MainModel::remoteConfigValue.timeResetSpin;
    return static_cast<int>(std::clamp<std::int64_t>(minutes, 0, std::numeric_limits<int>::max() / 60) * 60);
}

int CountTimeSpin::SecondsLeft() {
    if (running) return std::max(running->_timeRemain, 0);
    const std::int64_t base = PopupSpin::lastTimeAlive != 0 ? PopupSpin::lastTimeAlive : MainModel::lastTimeAccess;
    return RemainingAt(base, MainModel::timeRemainSpin, NowTicks(), FullSeconds());
}

// Counts from wherever the last record left it, each time the home scene shows it.
void CountTimeSpin::OnEnable() {
    KeepCountdownInSaves();
    _timeRemain = SecondsLeft();
    PopupSpin::isAvailable = _timeRemain <= 0;
    running = this;
    Display();
    StartCounting();
}

void CountTimeSpin::OnDisable() {
    if (!_forgotten) Record();
    if (running == this) running = nullptr;
}

void CountTimeSpin::ForgetRunning() {
    if (!running) return;
    running->_forgotten = true;
    running->StopRoutine(running->counting_);
    running = nullptr;
}

void CountTimeSpin::OnDestroy() {
    if (running == this) running = nullptr;
}

void CountTimeSpin::Record() const {
    PopupSpin::SaveTime();
    MainModel::timeRemainSpin = std::max(_timeRemain, 0);
}

void CountTimeSpin::ShowTimeRemain() {
    if (Text* label = _textCount.Get()) label->SetValue(StringExtensions::FormatCountdown(_timeRemain));
}

void CountTimeSpin::Display() {
    if (_timeRemain <= 0) {
        if (Text* label = _textCount.Get()) label->SetValue(std::string(kReadyText));
    } else {
        ShowTimeRemain();
    }
}

void CountTimeSpin::Reset() {
    PopupSpin::isAvailable = false;
    _timeRemain = FullSeconds();
    Record();
    Display();
    StartCounting();
}

void CountTimeSpin::UseFreeSpin() {
    if (running) {
        running->Reset();
        return;
    }
    PopupSpin::isAvailable = false;
    MainModel::timeRemainSpin = FullSeconds();
    PopupSpin::SaveTime();
}

void CountTimeSpin::StartCounting() {
    StopRoutine(counting_);
    counting_ = StartRoutine(CountDown());
}

Routine CountTimeSpin::CountDown() {
    while (_timeRemain > 0) {
        co_await WaitSeconds{1.0f};
        --_timeRemain;
        Display();
    }
    PopupSpin::isAvailable = true;
    MainController::OnSpinAvailable();
}

}  // namespace korvane
