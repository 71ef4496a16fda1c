#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/pointer.h"
#include "engine/render/drawable.h"

namespace korvane {

class JsonReader;
class Text;

// A one-line text entry. A click focuses it; the app sends typed text to the focused field
// (InputField::Focused()->Type(...)) while one is focused. The label child shows the text,
// or the placeholder when empty; a caret blinks after it while focused.
class InputField : public ComponentOf<InputField>, public PointerHandler, public Drawable {
public:
    InputField() = default;
    InputField(const InputField& other);

    // The field taking typed text, or null.
    static InputField* Focused();
    // Drops the focus when a press lands outside the focused field.
    static void NotePress(const GameObject* hit);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    std::string labelPath = "Text";  // the Text below this object showing the value
    std::string placeholder;
    bool digitsOnly = false;
    int maxLength = 0;  // code points; 0: no limit
    bool interactable = true;
    Color caretColor = Color::White();

    const std::string& Value() const { return text_; }
    void SetValue(std::string text);
    // Appends typed text, dropping what the field does not take.
    void Type(std::string_view typed);
    // Removes the last character.
    void Backspace();
    void Submit();
    void Focus();
    void Blur();
    bool IsFocused() const { return Focused() == this; }

    void OnPointerClick(const PointerEvent& event) override;
    DrawSpace Space() const override { return DrawSpace::Canvas; }
    void Draw(const DrawContext& context) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    Text* Label() const;
    void ShowValue();

    std::string text_;
    float blink_ = 0.0f;
};

}  // namespace korvane
