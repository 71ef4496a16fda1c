/*
 * Keeps a figure's settings apart from its live pose, so that they can be given before any data is
 * there. Load fetches the data and hands it to SetData, which builds the skeleton and animation
 * state from the settings; the skin, tint and flip setters also change a skeleton that is already
 * live. Update advances time and poses, and Draw rebuilds the mesh from the world transforms that
 * the last pose left. Without data, Update and Draw do nothing.
 */
#include "engine/skeleton/skeleton_player.h"

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/drawable.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_cache.h"

namespace korvane {

// Defaulted here and not in the header, because destroying the unique_ptr members needs the full
// Skeleton and AnimationState types.
SkeletonPlayer::SkeletonPlayer() = default;
SkeletonPlayer::~SkeletonPlayer() = default;

SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : skeletonName_(other.skeletonName_),
      skin_(other.skin_),
      animation_(other.animation_),
      loop_(other.loop_),
      timeScale_(other.timeScale_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_) {
    // Runs after the settings are copied, since SetData reads them to build the fresh pose.
    if (other.data_) SetData(other.data_);
}

void SkeletonPlayer::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "skeleton", skeletonName_);
    reader.Read(fields, "skin", skin_);
    reader.Read(fields, "animation", animation_);
    reader.Read(fields, "loop", loop_);
    reader.ReadWithin(fields, "timeScale", 0.0f, kFastestTimeScale, timeScale_);
    std::string color;
    if (reader.Read(fields, "color", color) && !Color::Parse(color.c_str(), color_))
        reader.Fail("colour \"" + color + "\" is not #rrggbb or #rrggbbaa; keeping white");
    reader.Read(fields, "flipX", flipX_);
    reader.Read(fields, "flipY", flipY_);
}

bool SkeletonPlayer::Load(const Content* content) {
    if (data_) return true;
    // A name that failed is not tried again until it changes.
    if (skeletonName_.empty() || skeletonName_ == failedName_) return false;
    if (!content) {
        Log::Error(std::string(LogMarker::Dev) + " skeleton \"" + skeletonName_ + "\" asked for with no content");
        // Remembering the name keeps repeated calls from logging the same error again.
        failedName_ = skeletonName_;
        return false;
    }
    auto data = SkeletonDataCache::Get(*content, skeletonName_);
    if (!data) {
        failedName_ = skeletonName_;
        return false;
    }
    SetData(std::move(data));
    return true;
}

void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    // Both were built for the old data. With null data they stay empty, and HasData turns false.
    state_.reset();
    skeleton_.reset();
    data_ = std::move(data);
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    skeleton_->color = color_;
    skeleton_->flipX = flipX_;
    skeleton_->flipY = flipY_;
    if (!skin_.empty()) skeleton_->SetSkin(skin_);
    if (!animation_.empty()) state_->SetAnimation(0, animation_, loop_);
    // Posing at once gives Draw valid transforms even before the first Update.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

bool SkeletonPlayer::SetSkin(std::string name) {
    // A live skeleton that refuses the skin leaves skin_ as it was. Without one the name is stored
    // unchecked and first tried in SetData.
    if (skeleton_ && !skeleton_->SetSkin(name)) return false;
    skin_ = std::move(name);
    return true;
}

void SkeletonPlayer::SetStartAnimation(std::string name, bool loop) {
    animation_ = std::move(name);
    loop_ = loop;
}

void SkeletonPlayer::SetTint(Color color) {
    color_ = color;
    if (skeleton_) skeleton_->color = color;
}

void SkeletonPlayer::SetFlip(bool flipX, bool flipY) {
    flipX_ = flipX;
    flipY_ = flipY;
    if (skeleton_) {
        skeleton_->flipX = flipX;
        skeleton_->flipY = flipY;
    }
}

void SkeletonPlayer::Update(float deltaTime, bool pose) {
    if (!skeleton_) return;
    state_->Update(deltaTime * timeScale_);
    // Time has moved on but the old pose stays; the next posing call applies the time reached by
    // then.
    if (!pose) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonPlayer::Draw(const DrawContext& context, const Affine& placement) {
    if (!skeleton_) return;
    // The mesh keeps pointers to sprites, so they are looked up again when the assets object or
    // its generation changes.
    if (meshAssets_ != &context.assets || meshGeneration_ != context.assets.Generation()) {
        mesh_.ForgetSprites();
        meshAssets_ = &context.assets;
        meshGeneration_ = context.assets.Generation();
    }
    Assets& assets = context.assets;
    mesh_.Build(*skeleton_, [&assets](std::string_view name) { return assets.FindSprite(name); }, context.renderer);
    // Space units to target pixels, y flipped.
    const Affine toTarget{context.scale, 0.0f, 0.0f, -context.scale, context.origin.x, context.origin.y};
    // The placement applies first, then toTarget: with scale 2 and origin (100, 50), a placed
    // point (10, 5) lands at (120, 40).
    mesh_.Draw(context.renderer, toTarget * placement, context.alpha);
    if (glow_.a > 0) mesh_.DrawGlow(context.renderer, toTarget * placement, glow_, context.alpha);
}

}  // namespace korvane
