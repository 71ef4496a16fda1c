#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "camp_fixture.h"
#include "data/enums.h"
#include "engine/skeleton/affine.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/slot.h"

namespace korvane::testing {
namespace {

struct Box {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();

    void Add(Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

// The glow behind a top-level troop is meant to spill over; every other picture counts.
constexpr std::string_view kGlowSlot = "glow";

class TroopTileTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        world_->SetPosesSkeletons(true);
    }

    // The canvas box around every picture the troop's figures show in their idle pose.
    static Box Drawn(const GameObject& troop) {
        std::vector<SkeletonGraphic*> figures;
        troop.GetComponentsInChildren(figures, true);
        Box box;
        for (SkeletonGraphic* figure : figures) {
            const Skeleton* skeleton = figure->GetSkeleton();
            if (!skeleton) continue;
            const CanvasPlacement placement = RectTransform::PlacementOf(figure->Object());
            const Affine toCanvas = Affine::FromParts(placement.pivotCanvas, placement.rotation, placement.scale * figure->scale);
            for (const korvane::Slot* slot : skeleton->DrawOrder()) {
                const auto* region = dynamic_cast<const RegionAttachment*>(slot->GetAttachment());
                if (!region || !region->HasSize() || slot->Name() == kGlowSlot) continue;
                for (Vec2 corner : region->Corners(region->width, region->height))
                    box.Add(toCanvas.Apply(slot->GetBone().LocalToWorld(corner)));
            }
        }
        return box;
    }
};

// Every troop, of every class and level, stands on its camp tile and keeps within it,
// clear of the neighbours' tiles (a wizard's tall hat too); the barrack cards and the
// popups show the same pictures.
TEST_F(TroopTileTest, EveryTroopsPictureStaysOnItsTile) {
    constexpr int kSlot = 7;  // open on a new player's camp
    for (UnitClass unitClass : kAllUnitClasses) {
        for (int level = 1; level <= 10; ++level) {
            const std::string troop = std::string(ToString(unitClass)) + "-" + std::to_string(level);
            SCOPED_TRACE(troop);
            PlaceOnly({{kSlot, troop.c_str()}});
            Open();
            Step(2);
            const UnitGroup* unit = Slot(kSlot).Unit();
            ASSERT_NE(unit, nullptr);
            const RectF tile = RectTransform::PlacementOf(SlotObject(kSlot)).CanvasBounds();
            const Box drawn = Drawn(unit->Object());
            ASSERT_LT(drawn.left, drawn.right) << "nothing drawn";
            EXPECT_GE(drawn.left, tile.x);
            EXPECT_LE(drawn.right, tile.x + tile.w);
            EXPECT_GE(drawn.bottom, tile.y);
            EXPECT_LE(drawn.top, tile.y + tile.h);
            canvas_->Destroy();
            Step();
        }
    }
}

}  // namespace
}  // namespace korvane::testing
