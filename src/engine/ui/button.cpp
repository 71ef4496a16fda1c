/*
 * Shrinks the object while held, raises click events and picks the Image's sprite. A press stores
 * the resting scale; Release, reached from pointer up, disabling and SetInteractable, puts it
 * back. The sprite follows interactable_ alone, while presses and clicks also ask the CanvasGroup.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/canvas_group.h"
#include "engine/ui/image.h"

namespace korvane {

Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      PointerHandler(other),
      normalSprite(other.normalSprite),
      disabledSprite(other.disabledSprite),
      pressScale(other.pressScale),
      interactable_(other.interactable_) {}

void Button::Awake() {
    // Must run before ShowSprite, which may put the disabled sprite on the Image and lose the
    // original.
    if (normalSprite.empty())
        if (const Image* image = Object().GetComponent<Image>()) normalSprite = image->sprite;
    ShowSprite();
}

void Button::OnDisable() { Release(); }

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) Release();
    ShowSprite();
}

bool Button::Clickable() const { return interactable_ && CanvasGroup::AllowsInteraction(Object()); }

void Button::ShowSprite() {
    Image* image = Object().GetComponent<Image>();
    if (!image) return;
    if (!interactable_ && !disabledSprite.empty())
        image->sprite = disabledSprite;
    else if (!normalSprite.empty())
        image->sprite = normalSprite;
}

void Button::OnPointerDown(const PointerEvent&) {
    // A second press while held would store the shrunk scale as the resting one: 0.95 instead of
    // 1.
    if (!Clickable() || pressed_) return;
    pressed_ = true;
    restScale_ = Object().transform.localScale;
    Object().SetLocalScale(restScale_ * pressScale);
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::Release() {
    // Without a press, restScale_ is not this object's scale and must not be written.
    if (!pressed_) return;
    pressed_ = false;
    Object().SetLocalScale(restScale_);
}

void Button::OnPointerClick(const PointerEvent&) {
    // Asked again here, as the button may have been turned off since the press.
    if (!Clickable()) return;
    onAnyClick.Raise();
    onClick.Raise();
}

void Button::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "interactable", interactable_);
    reader.Read(fields, "normalSprite", normalSprite);
    reader.Read(fields, "disabledSprite", disabledSprite);
    reader.Read(fields, "pressScale", pressScale);
}

}  // namespace korvane
