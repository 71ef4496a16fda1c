#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace korvane {

class GameObject;
class JsonReader;

// Settings for a whole subtree: its opacity multiplies into everything drawn below it,
// blocksRaycasts false lets touches through it, interactable false turns its controls off.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // False when a group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
