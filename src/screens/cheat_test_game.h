#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;

// The secret way to the tester panel: three invisible buttons tapped left, centre,
// right, each within a second (`duration`) of the one before.
class CheatTestGame : public ComponentOf<CheatTestGame> {
public:
    Field<float> _duration{this, "duration", 1.0f, 0.0f, 60.0f};

    void ButtonLeftOnClick();
    void ButtonCenterOnClick();
    void ButtonRightOnClick();
    void ResetTime();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

private:
    Part<Button> _btnLeft{this, "btnLeft", "left"};
    Part<Button> _btnCenter{this, "btnCenter", "center"};
    Part<Button> _btnRight{this, "btnRight", "right"};
    float _now = 0.0f;  // game seconds since the scene started
    float _timeLeft = -100.0f;
    float _timeCenter = -10.0f;
    float _timeRight = 0.0f;
    Subscriptions buttons_;
};

}  // namespace korvane
