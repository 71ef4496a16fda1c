#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/pointer.h"

namespace korvane {

class JsonReader;

// A pressable control: shrinks a little while held, clicks only when interactable (and no
// CanvasGroup above turns it off), and shows its disabled sprite on its Image when not.
class Button : public ComponentOf<Button>, public PointerHandler {
public:
    Button() = default;
    // A copy keeps the settings; nobody listens to it yet.
    Button(const Button& other);

    // Raised for every button's click before that button's onClick (the click sound).
    static inline Event<> onAnyClick;
    Event<> onClick;

    std::string normalSprite;    // empty: the Image's sprite when the button wakes
    std::string disabledSprite;  // empty: the sprite stays
    float pressScale = 0.95f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable and not inside a group that turns controls off.
    bool Clickable() const;
    bool Pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowSprite();
    void Release();

    bool interactable_ = true;
    bool pressed_ = false;
    Vec2 restScale_{1.0f, 1.0f};
};

}  // namespace korvane
