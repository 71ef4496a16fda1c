#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/pointer.h"

namespace korvane {

class JsonReader;

// A value from 0 to 1 shown by a fill child stretched from the left and a handle child
// placed at the value; when interactable, a press or drag across it sets the value.
class Slider : public ComponentOf<Slider>, public PointerHandler {
public:
    Slider() = default;
    Slider(const Slider& other);

    Event<float> onValueChanged;

    std::string fillPath = "Fill";      // below this object; may be missing
    std::string handlePath = "Handle";  // below this object; may be missing
    bool interactable = true;

    float Value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when it changes (unless quietly).
    void SetValue(float value, bool quietly = false);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    void ShowValue();
    void TrackTo(Vec2 canvasPoint);

    float value_ = 0.0f;
    bool tracking_ = false;
};

}  // namespace korvane
