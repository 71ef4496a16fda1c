#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class InputField;
class Text;

// The tester panel: with the tester password (the setting "tester-password"), writes a
// whole number under a profile key and reloads the scene, or wipes the profile and
// starts the game afresh.
class PopupCheat : public ComponentOf<PopupCheat> {
public:
    static constexpr const char* kMsgWrongPass = "Password is not correct";
    static constexpr const char* kMsgNotANumber = "The value is not a whole number";
    static constexpr const char* kMsgTextKey = "This key holds text, not a number";

    void OkOnClick();
    void ClearDataOnClick();
    void CloseOnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // False (the fields cleared, the message shown) unless the password is right.
    bool PasswordIsRight();
    void ShowMessage(const std::string& text);

    Part<InputField> _fieldKey{this, "fieldKey", "content/fieldKey"};
    Part<InputField> _fieldValue{this, "fieldValue", "content/fieldValue"};
    Part<InputField> _fieldPass{this, "fieldPass", "content/fieldPass"};
    Part<Text> _msg{this, "msg", "content/msg"};
    Part<Button> _btnOk{this, "btnOk", "content/btnOk"};
    Part<Button> _btnClear{this, "btnClear", "content/btnClear"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    Subscriptions buttons_;
};

}  // namespace korvane
