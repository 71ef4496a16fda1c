#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"
#include "engine/skeleton/skeleton_player.h"

namespace korvane {

// An animated skeleton in the world: drawn at its object's world position, rotation and
// scale (one skeleton unit is one world unit), sorted by layer and order. It loads
// "skeletons/<name>" from the world's content when it wakes, and animates in Update with or
// without anything drawing it.
//
// Template fields: those of SkeletonPlayer, plus "sortingLayer" and "sortingOrder".
class SkeletonAnimation : public ComponentOf<SkeletonAnimation>, public Drawable {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string skeletonName) { player_.SetSkeletonName(std::move(skeletonName)); }

    void Read(const nlohmann::json& fields, JsonReader& reader);

    SkeletonPlayer& Player() { return player_; }
    const SkeletonPlayer& Player() const { return player_; }
    // Null until the skeleton is loaded (at Awake).
    Skeleton* GetSkeleton() const { return player_.GetSkeleton(); }
    AnimationState* State() const { return player_.State(); }

    int sortingLayer = 0;
    int sortingOrder = 0;

    DrawSpace Space() const override { return DrawSpace::World; }
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    SkeletonPlayer player_;
};

}  // namespace korvane
