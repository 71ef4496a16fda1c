#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"
#include "engine/skeleton/skeleton_player.h"

namespace korvane {

// An animated skeleton on the UI canvas: drawn at its object's placement in canvas pixels,
// `scale` canvas pixels per skeleton unit (100 by default, so sprites made at 100 pixels
// per unit show at their own pixel size). Animates like SkeletonAnimation.
//
// Template fields: those of SkeletonPlayer, plus "scale".
class SkeletonGraphic : public ComponentOf<SkeletonGraphic>, public Drawable {
public:
    SkeletonGraphic() = default;
    explicit SkeletonGraphic(std::string skeletonName) { player_.SetSkeletonName(std::move(skeletonName)); }

    void Read(const nlohmann::json& fields, JsonReader& reader);

    SkeletonPlayer& Player() { return player_; }
    const SkeletonPlayer& Player() const { return player_; }
    Skeleton* GetSkeleton() const { return player_.GetSkeleton(); }
    AnimationState* State() const { return player_.State(); }

    float scale = 100.0f;

    DrawSpace Space() const override { return DrawSpace::Canvas; }
    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    SkeletonPlayer player_;
};

}  // namespace korvane
