/*
 * Drives a SkeletonPlayer from the component callbacks. Awake loads the skeleton, Update advances
 * it, and Draw builds the transform that the player is drawn with from the object's placement.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void SkeletonGraphic::Read(const nlohmann::json& fields, JsonReader& reader) {
    player_.Read(fields, reader);
    reader.Read(fields, "scale", scale);
}

void SkeletonGraphic::Awake() { player_.Load(GetWorld().GetContent()); }

void SkeletonGraphic::Update(float deltaTime) {
    // Named after waking: load now.
    if (!player_.HasData()) player_.Load(GetWorld().GetContent());
    player_.Update(deltaTime, GetWorld().PosesSkeletons());
}

void SkeletonGraphic::Draw(const DrawContext& context) {
    const GameObject& object = Object();
    // Laid out by a rectangle, the figure stands on the rectangle's pivot.
    if (object.GetComponent<RectTransform>()) {
        const CanvasPlacement placement = RectTransform::PlacementOf(object);
        // Only the size is multiplied by `scale`, not the position: at a placement scale of 2 and
        // a `scale` of 100, one skeleton unit covers 200 canvas pixels.
        player_.Draw(context, Affine::FromParts(placement.pivotCanvas, placement.rotation, placement.scale * scale));
        return;
    }
    player_.Draw(context,
                 Affine::FromParts(object.WorldPosition(), object.WorldRotation(), object.WorldScale() * scale));
}

}  // namespace korvane
