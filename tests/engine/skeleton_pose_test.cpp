/*
 * Checks how a Skeleton poses the data it was loaded with: world transforms along a chain of
 * bones, lookup by name, skins with their fallback, and the way back to the setup pose. The
 * Skeleton holds the changeable pose, while the data it is made from is const. Bone fields and
 * flips are local input; UpdateWorldTransform must run after a change to them before world values
 * are read. Slots keep the name of their attachment, and the current skin decides what that name
 * shows.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton_loader.h"
#include "vec2_near.h"

namespace korvane {
namespace {

// root -> upper (up, at y 1) -> lower (turned back to the right, twice as long) -> tip
constexpr const char* kChain = R"({
  "bones": [ { "name": "root", "children": [
    { "name": "upper", "pos": [0, 1], "angle": 90, "length": 2, "children": [
      { "name": "lower", "pos": [2, 0], "angle": -90, "scale": [2, 1], "children": [
        { "name": "tip", "pos": [1, 0] } ] } ] } ] } ]
})";

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns one.
std::shared_ptr<const SkeletonData> Data(const char* text) {
    auto data = SkeletonLoader::FromText(text, "test.json");
    EXPECT_TRUE(data);
    return data;
}

using testing_support::ExpectNear;

struct ChainCase {
    const char* bone;
    // A point in the bone's own space; world is where it must end up.
    Vec2 local;
    bool flipX, flipY;
    Vec2 world;
};

TEST(SkeletonPoseTest, WorldTransformsFollowTheBoneChain) {
    // The expected points follow from the chain. "lower" sits 2 along "upper", which starts at (0,
    // 1) and points up, hence (0, 3). "tip" is 1 along "lower", stretched by 2, hence (2, 3), and
    // half a unit along "tip" adds 0.5 * 2 = 1 more. A flip then negates world x or y.
    const ChainCase cases[] = {
        {"root", {0, 0}, false, false, {0, 0}},
        {"upper", {0, 0}, false, false, {0, 1}},
        {"upper", {1, 0}, false, false, {0, 2}},     // x axis points up
        {"upper", {0, 1}, false, false, {-1, 1}},    // y axis points left
        {"lower", {0, 0}, false, false, {0, 3}},
        {"lower", {1, 0}, false, false, {2, 3}},     // scaled 2 along its x
        {"lower", {0, 1}, false, false, {0, 4}},
        {"tip", {0, 0}, false, false, {2, 3}},
        {"tip", {0.5f, 0}, false, false, {3, 3}},    // inherits the scale
        {"tip", {0, 0}, true, false, {-2, 3}},
        {"tip", {0, 0}, false, true, {2, -3}},
        {"tip", {0, 0}, true, true, {-2, -3}},
        {"upper", {1, 0}, true, false, {0, 2}},
    };
    Skeleton skeleton(Data(kChain));
    for (const ChainCase& c : cases) {
        // One skeleton serves all cases, so each sets both flips and leaves nothing of the case
        // before.
        skeleton.flipX = c.flipX;
        skeleton.flipY = c.flipY;
        skeleton.UpdateWorldTransform();
        const Bone* bone = skeleton.FindBone(c.bone);
        ASSERT_TRUE(bone) << c.bone;
        const std::string what = std::string(c.bone) + " (" + std::to_string(c.local.x) + ", " +
                                 std::to_string(c.local.y) + ") flip " + std::to_string(c.flipX) + std::to_string(c.flipY);
        ExpectNear(bone->LocalToWorld(c.local), c.world, what);
        // And back.
        ExpectNear(bone->WorldToLocal(c.world), c.local, what + " inverse");
    }
}

TEST(SkeletonPoseTest, WorldRotationAndScaleOfEachBone) {
    Skeleton skeleton(Data(kChain));
    // Read without a call to UpdateWorldTransform: a new skeleton already has the world values of
    // its setup pose.
    EXPECT_NEAR(skeleton.FindBone("upper")->WorldRotation(), 90.0f, 1e-4f);
    // The turns add up along the chain: 90 - 90 = 0.
    EXPECT_NEAR(skeleton.FindBone("lower")->WorldRotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("lower")->WorldScale().x, 2.0f, 1e-5f);
    ExpectNear(skeleton.FindBone("tip")->WorldPosition(), {2, 3}, "tip");
}

TEST(SkeletonPoseTest, PosedBonesMoveTheirChildrenUntilTheSetupPoseReturns) {
    Skeleton skeleton(Data(kChain));
    Bone& upper = *skeleton.FindBone("upper");
    // Changes the local pose only; the children follow at the next UpdateWorldTransform.
    upper.rotation = 0.0f;  // lie flat to the right
    upper.x = 1.0f;
    skeleton.UpdateWorldTransform();
    // upper at (1, 1) pointing right; lower at 2 along, turned down; tip 1*2 further down.
    ExpectNear(skeleton.FindBone("lower")->WorldPosition(), {3, 1}, "lower");
    ExpectNear(skeleton.FindBone("tip")->WorldPosition(), {3, -1}, "tip");
    // Restores the local values, so a second update is needed before the world positions show it.
    skeleton.SetBonesToSetupPose();
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("tip")->WorldPosition(), {2, 3}, "tip in setup pose");
}

TEST(SkeletonPoseTest, FindsBonesAndSlotsByName) {
    Skeleton skeleton(Data(kChain));
    EXPECT_EQ(skeleton.RootBone(), skeleton.FindBone("root"));
    EXPECT_EQ(skeleton.FindBone("tip")->Parent(), skeleton.FindBone("lower"));
    EXPECT_EQ(skeleton.FindBone("nose"), nullptr);
    // This skeleton has no slots, so any name gives null.
    EXPECT_EQ(skeleton.FindSlot("any"), nullptr);
}

// "crown" exists only in the default skin and "star" only in "sheriff", so one tests the fallback
// and the other a name that some skins cannot show.
constexpr const char* kDressed = R"({
  "bones": [ { "name": "root" } ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body", "color": "#808080" },
    { "name": "hat", "bone": "root", "attachment": "hat" },
    { "name": "badge", "bone": "root", "attachment": "star" }
  ],
  "skins": {
    "default": { "body": { "body": { "sprite": "fig/body" } }, "hat": { "hat": { "sprite": "fig/hat" },
                 "crown": { "sprite": "fig/crown" } } },
    "red": { "body": { "body": { "sprite": "fig/body-red" } } },
    "sheriff": { "badge": { "star": { "sprite": "fig/star" } }, "hat": { "hat": { "sprite": "fig/cowboy" } } }
  }
})";

// Gives "-" when the slot shows nothing, since the cast of a null attachment is null. The slot
// itself must exist, as the result of FindSlot is used unchecked.
std::string SpriteOf(Skeleton& skeleton, const char* slot) {
    const auto* region = dynamic_cast<const RegionAttachment*>(skeleton.FindSlot(slot)->GetAttachment());
    return region ? region->sprite : "-";
}

TEST(SkeletonPoseTest, SkinsFallBackToTheDefaultSkin) {
    Skeleton skeleton(Data(kDressed));
    struct Case {
        const char* skin;
        bool known;
        const char* body;
        const char* hat;
        const char* badge;
    };
    // The order of the cases matters: they run on one skeleton, and each starts from the skin the
    // last one left. "blue" expects the sprites of "sheriff" for that reason.
    const Case cases[] = {
        {"", true, "fig/body", "fig/hat", "-"},  // no skin: the default only
        {"red", true, "fig/body-red", "fig/hat", "-"},
        {"sheriff", true, "fig/body", "fig/cowboy", "fig/star"},
        {"blue", false, "fig/body", "fig/cowboy", "fig/star"},  // unknown: nothing changes
        {"red", true, "fig/body-red", "fig/hat", "-"},  // the badge keeps its name, hidden
        {"sheriff", true, "fig/body", "fig/cowboy", "fig/star"},  // and shows again
    };
    for (const Case& c : cases) {
        // One capture per case, so the message logged for "blue" does not count in the cases after
        // it.
        LogCapture log;
        EXPECT_EQ(skeleton.SetSkin(c.skin), c.known) << c.skin;
        EXPECT_EQ(log.Contains("no skin"), !c.known) << c.skin;
        EXPECT_EQ(SpriteOf(skeleton, "body"), c.body) << c.skin;
        EXPECT_EQ(SpriteOf(skeleton, "hat"), c.hat) << c.skin;
        EXPECT_EQ(SpriteOf(skeleton, "badge"), c.badge) << c.skin;
    }
    // The name outlived the skins that had no "star" for it, which is how the badge could return.
    EXPECT_EQ(skeleton.FindSlot("badge")->AttachmentName(), "star");
    EXPECT_EQ(skeleton.GetSkin()->Name(), "sheriff");
}

TEST(SkeletonPoseTest, SlotsReturnToTheirSetupAttachmentColourAndOrder) {
    Skeleton skeleton(Data(kDressed));
    // No skin has been set, so "crown" is found in the default skin.
    ASSERT_TRUE(skeleton.SetAttachment("hat", "crown"));
    EXPECT_EQ(SpriteOf(skeleton, "hat"), "fig/crown");
    // There is no slot "cape", which is reported by the result and not by a crash.
    EXPECT_FALSE(skeleton.SetAttachment("cape", "crown"));
    skeleton.SetAttachment(*skeleton.FindSlot("body"), "");
    EXPECT_EQ(skeleton.FindSlot("body")->GetAttachment(), nullptr);
    skeleton.FindSlot("body")->color = Rgba{1, 0, 0, 1};
    // Puts "badge" first and "body" last; the order is part of what the setup pose restores.
    std::swap(skeleton.DrawOrder()[0], skeleton.DrawOrder()[2]);

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOf(skeleton, "hat"), "fig/hat");
    EXPECT_EQ(SpriteOf(skeleton, "body"), "fig/body");
    // The setup colour is "#808080", and hex 80 is 128.
    EXPECT_NEAR(skeleton.FindSlot("body")->color.r, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(skeleton.DrawOrder().size(), 3u);
    EXPECT_EQ(skeleton.DrawOrder()[0]->Name(), "body");
    EXPECT_EQ(skeleton.DrawOrder()[2]->Name(), "badge");
}

}  // namespace
}  // namespace korvane
