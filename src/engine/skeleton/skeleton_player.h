#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/color.h"
#include "engine/skeleton/affine.h"
#include "engine/skeleton/skeleton_mesh.h"

namespace korvane {

class AnimationState;
class Assets;
class Content;
class JsonReader;
class Skeleton;
class SkeletonData;
struct DrawContext;

// What SkeletonAnimation and SkeletonGraphic share: the settings read from a template (which
// skeleton, skin, starting animation, time scale, tint, flips), the live skeleton with its
// animation state, and the mesh it draws with.
class SkeletonPlayer {
public:
    // The fastest "timeScale" a template may give.
    static constexpr float kFastestTimeScale = 100.0f;

    SkeletonPlayer();
    ~SkeletonPlayer();
    // A copy keeps the settings and the shared data and starts a fresh pose.
    SkeletonPlayer(const SkeletonPlayer& other);
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // Fields "skeleton", "skin", "animation", "loop", "timeScale", "color", "flipX", "flipY".
    void Read(const nlohmann::json& fields, JsonReader& reader);

    const std::string& SkeletonName() const { return skeletonName_; }
    void SetSkeletonName(std::string name) { skeletonName_ = std::move(name); }
    // Loads "skeletons/<name>" through the cache unless data is set already; false when
    // there is none. A name that failed is tried again only once it has changed.
    bool Load(const Content* content);
    // A fresh skeleton and animation state for this data, with the skin and the starting
    // animation (null clears).
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool HasData() const { return skeleton_ != nullptr; }

    // Null until data is loaded.
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* State() const { return state_.get(); }

    const std::string& SkinName() const { return skin_; }
    bool SetSkin(std::string name);
    // The animation started on track 0 when data is set.
    const std::string& StartAnimation() const { return animation_; }
    void SetStartAnimation(std::string name, bool loop);

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    Color Tint() const { return color_; }
    void SetTint(Color color);
    // A colour drawn added over the figure, its alpha the strength (a flash); clear adds
    // nothing. Not a template setting: a copy starts without it.
    Color Glow() const { return glow_; }
    void SetGlow(Color glow) { glow_ = glow; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool flipX, bool flipY);

    // Advances the animation state (events and completions included); with pose, also poses
    // the skeleton and works out its world transforms.
    void Update(float deltaTime, bool pose = true);
    // Builds the mesh and draws it; placement maps skeleton units into the drawable's space.
    void Draw(const DrawContext& context, const Affine& placement);
    const SkeletonMesh& Mesh() const { return mesh_; }

private:
    std::string skeletonName_;
    std::string skin_;
    std::string animation_;
    bool loop_ = true;
    float timeScale_ = 1.0f;
    Color color_ = Color::White();
    Color glow_ = Color::Clear();
    bool flipX_ = false;
    bool flipY_ = false;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonMesh mesh_;
    const Assets* meshAssets_ = nullptr;
    int meshGeneration_ = 0;  // of meshAssets_' pages when the mesh found its sprites
    std::string failedName_;
};

}  // namespace korvane
