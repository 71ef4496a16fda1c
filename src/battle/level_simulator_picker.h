#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class InputField;
class Text;

// The simulator's level box: a typed level number opens the simulator on that level (an
// empty box: the level typed last, at first the level shown); a number outside the table
// is refused with a message and the box emptied for the next try. Hidden at rest.
class LevelSimulatorPicker : public ComponentOf<LevelSimulatorPicker> {
public:
    static constexpr const char* kMsgNotValid = "Level is not valid";

    // Shows the box, empty and taking the typing, the table's range as its hint.
    void ShowLevelPicker();
    void Hide();
    void OKOnClick();

    int LevelPicked() const { return _levelPicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Part<InputField> _fieldLevel{this, "fieldLevel", "content/fieldLevel"};
    Part<Text> _msg{this, "msg", "content/msg"};
    Part<Button> _btnOk{this, "btnOk", "content/btnOk"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    int _levelPicked = 0;
    Subscriptions buttons_;
};

}  // namespace korvane
