/*
 * Stamps each tap with a clock that Update advances, and compares neighbouring stamps to recognise
 * the sequence. With a duration of 1, taps at 10.0, 10.8 and 11.5 open the popup; a centre tap at
 * 11.2 would reset it instead.
 */
#include "screens/cheat_test_game.h"

#include "army/main_controller.h"
#include "engine/ui/button.h"

namespace korvane {

void CheatTestGame::Awake() {
    if (Button* left = _btnLeft.Get()) left->onClick.Subscribe(buttons_, [this] { ButtonLeftOnClick(); });
    if (Button* center = _btnCenter.Get()) center->onClick.Subscribe(buttons_, [this] { ButtonCenterOnClick(); });
    if (Button* right = _btnRight.Get()) right->onClick.Subscribe(buttons_, [this] { ButtonRightOnClick(); });
}

void CheatTestGame::OnDestroy() { buttons_.Clear(); }

void CheatTestGame::Update(float deltaTime) { _now += deltaTime; }

void CheatTestGame::ButtonLeftOnClick() { _timeLeft = _now; }

void CheatTestGame::ButtonCenterOnClick() {
    _timeCenter = _now;
    if (_timeCenter - _timeLeft > _duration) ResetTime();
}

void CheatTestGame::ButtonRightOnClick() {
    _timeRight = _now;
    if (_timeRight - _timeCenter <= _duration)
        MainController::OpenPopup(PopupType::Cheat);
    else
        ResetTime();
}

// The stamps lie far in the past so that, with the default duration, a lone centre or right tap at
// time 0 is 100 or 10 seconds late.
void CheatTestGame::ResetTime() {
    _timeRight = 0.0f;
    _timeLeft = -100.0f;
    _timeCenter = -10.0f;
}

}  // namespace korvane
