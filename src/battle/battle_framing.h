#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class GameObject;

// Frames the two armies with the battle camera (on this object) until the battle starts:
// every soldier's figure lands inside an area of the canvas, as large as the area allows,
// never closer than closestSize nor farther than farthestSize, with the line they face
// each other across (x = 0) in the area's middle. Controls shown beside the field (the
// skill buttons) narrow the area on both sides, so no soldier stands under one. The
// background (a child) is scaled with the view, so the scenery stays where the interface
// expects it. Only the look changes; where the soldiers stand is the formations' business.
class BattleFraming : public ComponentOf<BattleFraming> {
public:
    // Room around a soldier's feet taken by its figure, in world units.
    static constexpr float kFigureHalfWidth = 0.5f;
    static constexpr float kFigureHeight = 1.45f;
    static constexpr float kFootRoom = 0.15f;

    struct View {
        Vec2 centre;
        float size = 0.0f;  // half the visible height
    };
    // The view that shows soldiers standing at feet inside area (canvas units, y up).
    static View Fit(const std::vector<Vec2>& feet, const RectF& area, float closestSize, float farthestSize);
    // The area narrowed by the same amount at both sides until it is clear of every control
    // standing beside it at its height; one over its middle cannot be cleared and is left.
    static RectF ClearOf(const RectF& area, std::span<const RectF> controls);

    // The area, canvas units from the bottom-left corner: clear of the top bar and of the
    // banner strip at the bottom.
    Field<float> left{this, "left", 60.0f};
    Field<float> right{this, "right", 1860.0f};
    Field<float> bottom{this, "bottom", 100.0f};
    Field<float> top{this, "top", 870.0f};
    Field<float> closestSize{this, "closestSize", 3.6f, 1.0f, 100.0f};
    Field<float> farthestSize{this, "farthestSize", Camera2D::kDefaultSize, 1.0f, 100.0f};
    // Panels of controls beside the field, by their paths from the scene's root: each shown
    // child of one (with what it shows) is kept clear of.
    Field<std::vector<std::string>> keepClearOf{this, "keepClearOf", {}};

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    RectF Area();

    PartObject background_{this, "background", "background", Need::Optional};
    bool settled_ = false;
    // Scratch, kept to avoid allocating each frame.
    std::vector<Vec2> feet_;
    std::vector<RectF> controls_;
    Subscriptions hub_;
};

}  // namespace korvane
