/*
 * Holds a number between 0 and 1 and mirrors it into the anchors of two child objects. Pointer
 * input is turned into a fraction of the slider's width by TrackTo and goes through SetValue, as
 * do calls from code. A press decides whether the drags that follow it count.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace korvane {

// Leaves out onValueChanged and tracking_, so a copy does not share the original's listeners or a
// drag in progress. A new setting has to be added here by hand to be copied.
Slider::Slider(const Slider& other)
    : ComponentOf<Slider>(other),
      PointerHandler(other),
      fillPath(other.fillPath),
      handlePath(other.handlePath),
      interactable(other.interactable),
      value_(other.value_) {}

void Slider::Awake() { ShowValue(); }

void Slider::SetValue(float value, bool quietly) {
    value = std::clamp(value, 0.0f, 1.0f);
    const bool changed = value != value_;
    value_ = value;
    // The children are updated before the event is raised, so listeners find the slider already
    // showing the new value.
    ShowValue();
    if (changed && !quietly) onValueChanged.Raise(value_);
}

void Slider::ShowValue() {
    if (GameObject* fill = Object().Find(fillPath))
        if (auto* layout = fill->GetComponent<RectTransform>()) {
            layout->anchorMin.x = 0.0f;
            layout->anchorMax.x = value_;
        }
    if (GameObject* handle = Object().Find(handlePath))
        if (auto* layout = handle->GetComponent<RectTransform>()) layout->anchorMin.x = layout->anchorMax.x = value_;
}

void Slider::TrackTo(Vec2 canvasPoint) {
    const CanvasPlacement placement = RectTransform::PlacementOf(Object());
    if (placement.rect.w <= 0.0f) return;
    const Vec2 local = placement.ToLocal(canvasPoint);
    // At rect.x 100 and width 200, a local x of 150 gives 0.25. Points beyond either end are
    // clamped by SetValue.
    SetValue((local.x - placement.rect.x) / placement.rect.w);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    tracking_ = interactable && CanvasGroup::AllowsInteraction(Object());
    if (tracking_) TrackTo(event.position);
}

void Slider::OnPointerDrag(const PointerEvent& event) {
    // Only a press that started on the slider moves it, not one on a list around it.
    if (tracking_ && event.pressed == &Object()) TrackTo(event.position);
}

void Slider::Read(const nlohmann::json& fields, JsonReader& reader) {
    // Written straight to the field, so loading raises no event; Awake brings the children in
    // line.
    reader.Read(fields, "value", value_);
    value_ = std::clamp(value_, 0.0f, 1.0f);
    reader.Read(fields, "fill", fillPath);
    reader.Read(fields, "handle", handlePath);
    reader.Read(fields, "interactable", interactable);
}

}  // namespace korvane
