/*
 * Ties a skeleton player to a game object: template fields configure it, waking loads its data,
 * updates advance it, and drawing places it by the object's world transform.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/world.h"

namespace korvane {

void SkeletonAnimation::Read(const nlohmann::json& fields, JsonReader& reader) {
    player_.Read(fields, reader);
    reader.Read(fields, "sortingLayer", sortingLayer);
    reader.Read(fields, "sortingOrder", sortingOrder);
}

void SkeletonAnimation::Awake() { player_.Load(GetWorld().GetContent()); }

void SkeletonAnimation::Update(float deltaTime) {
    // Named after waking: load now.
    if (!player_.HasData()) player_.Load(GetWorld().GetContent());
    // Comes after the late load, so a player that has just received its data is updated in the
    // same frame.
    player_.Update(deltaTime, GetWorld().PosesSkeletons());
}

void SkeletonAnimation::Draw(const DrawContext& context) {
    const GameObject& object = Object();
    player_.Draw(context, Affine::FromParts(object.WorldPosition(), object.WorldRotation(), object.WorldScale()));
}

}  // namespace korvane
