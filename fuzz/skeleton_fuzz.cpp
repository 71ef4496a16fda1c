// A skeleton file (docs/skeleton-format.md): loaded, then every skin worn and every
// animation played, mixed and queued, posed and meshed for a few steps.

#include "engine/render/null_renderer.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_loader.h"
#include "engine/skeleton/skeleton_mesh.h"
#include "engine/skeleton/skin.h"
#include "fuzz_support.h"

using namespace korvane;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// At 1/60 s a step, eight steps play about 0.133 s of each animation.
constexpr int kSteps = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto skeletonData = SkeletonLoader::FromText(fuzz::AsText(data, size), "skeletons/fuzz.json");
    // A text the loader rejects ends here, since everything below dereferences the data.
    if (!skeletonData) return 0;
    Skeleton skeleton(skeletonData);
    AnimationState state(skeletonData);
    const NullRenderer renderer;
    Sprite sprite;
    sprite.rect = {0.0f, 0.0f, 16.0f, 16.0f};
    SkeletonMesh mesh;
    const auto findSprite = [&sprite](std::string_view) { return &sprite; };
    // The order matters: time moves on, the pose is reset, the animations are applied over it, and
    // only then are the world transforms and the mesh worked out from the result.
    const auto step = [&] {
        state.Update(kStep);
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        skeleton.BuildMesh(mesh, findSprite, renderer);
    };
    // The last skin in the list stays on for the animations.
    for (const auto& skin : skeletonData->skins) skeleton.SetSkin(skin->Name());
    const auto& animations = skeletonData->animations;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        state.SetAnimation(0, *animations[i], i % 2 == 0);
        // The index wraps, so the last animation queues the first, and a single one queues itself.
        // An empty list does not enter the loop, which keeps the modulo from dividing by zero.
        state.AddAnimation(0, *animations[(i + 1) % animations.size()], false, -0.1f);
        state.SetAnimation(1, *animations[i], true);
        for (int s = 0; s < kSteps; ++s) step();
    }
    state.SetEmptyAnimation(0, 0.1f);
    state.ClearTrack(1);
    for (int s = 0; s < kSteps; ++s) step();
    return 0;
}
