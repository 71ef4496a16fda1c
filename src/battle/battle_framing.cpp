/*
 * Computes a camera view that holds the soldiers and applies it on each update before the fight.
 * Update collects the feet of the units, Area builds the configured rectangle and has ClearOf
 * narrow it by the shown controls, and Fit turns both into a centre and a size. Once onStartBattle
 * fires, settled_ stops the updates and the last view stays. Fit and ClearOf are static and work
 * on their arguments and constants alone, without a scene.
 */
#include "battle/battle_framing.h"

#include <algorithm>
#include <limits>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/unit.h"
#include "engine/game_object.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_mapping.h"
#include "engine/ui/rect_transform.h"

namespace korvane {
namespace {

RectF Union(const RectF& a, const RectF& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// The canvas box of a shown control with everything shown on it (its caption).
RectF ShownBounds(const GameObject& control) {
    // Grows by recursion over the active children; a child without a RectTransform is left out
    // together with everything below it.
    RectF bounds = RectTransform::PlacementOf(control).CanvasBounds();
    for (int i = 0; i < control.ChildCount(); ++i)
        if (const GameObject& part = control.Child(i); part.ActiveInHierarchy() && part.GetComponent<RectTransform>())
            bounds = Union(bounds, ShownBounds(part));
    return bounds;
}

}  // namespace

BattleFraming::View BattleFraming::Fit(const std::vector<Vec2>& feet, const RectF& area, float closestSize,
                                       float farthestSize) {
    // The bounds start inverted so that the first foot sets all four. With no feet they would stay
    // inverted, which is why Update returns early on an empty field.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Vec2 foot : feet) {
        minX = std::min(minX, foot.x - kFigureHalfWidth);
        maxX = std::max(maxX, foot.x + kFigureHalfWidth);
        minY = std::min(minY, foot.y - kFootRoom);
        maxY = std::max(maxY, foot.y + kFigureHeight);
    }
    // Across, the view is centred on x = 0, the line the armies face each other across.
    const float halfWidth = std::max(-minX, maxX);
    // Canvas units per world unit: the largest that fits, within the allowed sizes.
    const float fits = std::min(area.w / (2.0f * halfWidth), area.h / (maxY - minY));
    // std::clamp requires its upper bound not to be below the lower one; the inner max ensures
    // that when the two fields are set the wrong way round. An army too wide for farthestSize
    // spills over the area.
    const float size = std::clamp(kCanvasHeight / (2.0f * fits), closestSize, std::max(closestSize, farthestSize));
    const float unit = kCanvasHeight / (2.0f * size);
    // x = 0 and the soldiers' middle height land on the area's middle.
    const Vec2 areaMiddle{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    // The camera's centre shows at the canvas centre, so the area's offset from there is converted
    // to world units and subtracted. An area middle 100 canvas units to the right, at 50 per world
    // unit, moves the camera 2 to the left.
    const Vec2 offset{(areaMiddle.x - kCanvasWidth * 0.5f) / unit, (areaMiddle.y - kCanvasHeight * 0.5f) / unit};
    return {{-offset.x, (minY + maxY) * 0.5f - offset.y}, size};
}

RectF BattleFraming::ClearOf(const RectF& area, std::span<const RectF> controls) {
    const float middle = area.x + area.w * 0.5f;
    float inset = 0.0f;
    for (const RectF& control : controls) {
        const bool beside = control.y < area.y + area.h && control.y + control.h > area.y;
        if (!beside || (control.x <= middle && control.x + control.w >= middle)) continue;
        const bool onTheLeft = control.x + control.w < middle;
        // With an area from 60 to 1860, a control from 0 to 200 asks for 140, and the width falls
        // from 1800 to 1520. A control wholly outside the area gives a negative value, which the
        // max drops.
        inset = std::max(inset, onTheLeft ? control.x + control.w - area.x : area.x + area.w - control.x);
    }
    return {area.x + inset, area.y, area.w - 2.0f * inset, area.h};
}

void BattleFraming::Awake() {
    GameController::onStartBattle.Subscribe(hub_, [this] { settled_ = true; });
}

// The subscribed callback captures this, so it must not outlive the component.
void BattleFraming::OnDestroy() { hub_.Clear(); }

RectF BattleFraming::Area() {
    controls_.clear();
    const GameObject& root = Object().Root();
    for (const std::string& path : keepClearOf.Get()) {
        const GameObject* panel = root.Find(path);
        // A path that finds nothing is skipped, as a hidden panel is, and takes no room from the
        // area.
        if (!panel || !panel->ActiveInHierarchy()) continue;
        for (int i = 0; i < panel->ChildCount(); ++i)
            if (const GameObject& control = panel->Child(i); control.ActiveInHierarchy())
                controls_.push_back(ShownBounds(control));
    }
    return ClearOf({left, bottom, right - left, top - bottom}, controls_);
}

void BattleFraming::Update(float /*deltaTime*/) {
    auto* camera = Object().GetComponent<Camera2D>();
    const BattleField* field = BattleField::Instance;
    if (settled_ || !camera || !field || field->allUnits.empty()) return;
    feet_.clear();
    for (const Unit* unit : field->allUnits) feet_.push_back(unit->Position());
    const View view = Fit(feet_, Area(), closestSize, farthestSize);
    Object().SetWorldPosition(view.centre);
    camera->orthographicSize = view.size;
    if (GameObject* scenery = background_.Get()) {
        const float scale = view.size / Camera2D::kDefaultSize;
        scenery->SetLocalScale({scale, scale});
    }
}

}  // namespace korvane
