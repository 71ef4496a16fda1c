/*
 * Decides whether an object's controls may react by searching it and its ancestors for a group
 * that forbids it.
 */
#include "engine/render/canvas_group.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"

namespace korvane {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // One enabled, non-interactable group is enough: an interactable group nearer the object
    // cannot override it.
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->Enabled() && !group->interactable)
                return false;
    return true;
}

void CanvasGroup::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "alpha", alpha);
    reader.Read(fields, "blocksRaycasts", blocksRaycasts);
    reader.Read(fields, "interactable", interactable);
}

}  // namespace korvane
