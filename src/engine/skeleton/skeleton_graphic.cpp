#include "engine/skeleton/skeleton_graphic.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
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
    player_.Update(deltaTime);
}

void SkeletonGraphic::Draw(const DrawContext& context) {
    const GameObject& object = Object();
    player_.Draw(context,
                 Affine::FromParts(object.WorldPosition(), object.WorldRotation(), object.WorldScale() * scale));
}

}  // namespace korvane
