#include "battle/battle_framing.h"

#include <algorithm>
#include <limits>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/unit.h"
#include "engine/game_object.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_mapping.h"

namespace korvane {

BattleFraming::View BattleFraming::Fit(const std::vector<Vec2>& feet, const RectF& area, float closestSize) {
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
    const float size = std::clamp(kCanvasHeight / (2.0f * fits), closestSize, Camera2D::kDefaultSize);
    const float unit = kCanvasHeight / (2.0f * size);
    // x = 0 and the soldiers' middle height land on the area's middle.
    const Vec2 areaMiddle{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    const Vec2 offset{(areaMiddle.x - kCanvasWidth * 0.5f) / unit, (areaMiddle.y - kCanvasHeight * 0.5f) / unit};
    return {{-offset.x, (minY + maxY) * 0.5f - offset.y}, size};
}

void BattleFraming::Awake() {
    GameController::onStartBattle.Subscribe(hub_, [this] { settled_ = true; });
}

void BattleFraming::OnDestroy() { hub_.Clear(); }

void BattleFraming::Update(float /*deltaTime*/) {
    auto* camera = Object().GetComponent<Camera2D>();
    const BattleField* field = BattleField::Instance;
    if (settled_ || !camera || !field || field->allUnits.empty()) return;
    feet_.clear();
    for (const Unit* unit : field->allUnits) feet_.push_back(unit->Position());
    const View view = Fit(feet_, {left, bottom, right - left, top - bottom}, closestSize);
    Object().SetWorldPosition(view.centre);
    camera->orthographicSize = view.size;
    if (GameObject* scenery = background_.Get()) {
        const float scale = view.size / Camera2D::kDefaultSize;
        scenery->SetLocalScale({scale, scale});
    }
}

}  // namespace korvane
