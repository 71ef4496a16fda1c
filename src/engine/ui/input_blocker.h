#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/pointer.h"
#include "engine/ui/raycast_target.h"

namespace korvane {

class JsonReader;

// Takes every touch on its rectangle so nothing under it gets one (behind popups).
class InputBlocker : public ComponentOf<InputBlocker>, public PointerHandler, public RaycastTarget {
public:
    bool IsRaycastTarget() const override { return true; }

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
