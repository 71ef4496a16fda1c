/*
 * Checks the arithmetic of animation, from a single easing curve up to whole timelines applied to
 * a skeleton. Curves are evaluated on their own against known values first; then a keyed skeleton
 * is loaded from text and posed at chosen times, so a wrong pose with correct curves points at the
 * timelines. Apply writes into the skeleton it is given and, at a weight below 1, starts from the
 * pose already there, which is why tests create a new skeleton or set its pose first.
 */
#include "engine/skeleton/curve.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"

namespace korvane {
namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};

// Bezier values worked out separately by solving x(u) = t to full precision.
TEST(SkeletonCurveTest, EasedFractionAlongEachKindOfCurve) {
    // This curve is symmetric about its middle, so its values at t and 1 - t add up to 1: 0.129162
    // at 0.25 and 0.870838 at 0.75.
    const Curve easeInOut = Curve::Bezier(0.42f, 0.0f, 0.58f, 1.0f);
    const Curve fastStart = Curve::Bezier(0.25f, 0.1f, 0.25f, 1.0f);
    // Control heights above 1 are kept, so the result may pass 1. At t = 0.5 it is 0.375 * 1.5 +
    // 0.375 * 1.5 + 0.125 = 1.25.
    const Curve overshoot = Curve::Bezier(0.3f, 1.5f, 0.7f, 1.5f);
    // With its control points on the diagonal, time and value are the same function of u, so this
    // must match the linear curve.
    const Curve straight = Curve::Bezier(0.0f, 0.0f, 1.0f, 1.0f);
    const CurveCase cases[] = {
        {"linear 0", Curve::Linear(), 0.0f, 0.0f},
        {"linear 0.25", Curve::Linear(), 0.25f, 0.25f},
        {"linear 0.9", Curve::Linear(), 0.9f, 0.9f},
        {"linear 1", Curve::Linear(), 1.0f, 1.0f},
        {"stepped 0", Curve::Stepped(), 0.0f, 0.0f},
        {"stepped 0.5", Curve::Stepped(), 0.5f, 0.0f},
        {"stepped 0.999", Curve::Stepped(), 0.999f, 0.0f},
        {"ease-in-out 0.1", easeInOut, 0.1f, 0.019722f},
        {"ease-in-out 0.25", easeInOut, 0.25f, 0.129162f},
        {"ease-in-out 0.5", easeInOut, 0.5f, 0.5f},
        {"ease-in-out 0.75", easeInOut, 0.75f, 0.870838f},
        {"ease-in-out 0.9", easeInOut, 0.9f, 0.980278f},
        {"fast start 0.1", fastStart, 0.1f, 0.094796f},
        {"fast start 0.25", fastStart, 0.25f, 0.408511f},
        {"fast start 0.5", fastStart, 0.5f, 0.802403f},
        {"fast start 0.9", fastStart, 0.9f, 0.994316f},
        {"overshoot 0.25", overshoot, 0.25f, 0.881594f},
        {"overshoot 0.5", overshoot, 0.5f, 1.25f},
        {"overshoot 0.75", overshoot, 0.75f, 1.270633f},
        {"straight bezier 0.25", straight, 0.25f, 0.25f},
        {"straight bezier 0.75", straight, 0.75f, 0.75f},
        {"bezier ends 0", easeInOut, 0.0f, 0.0f},
        {"bezier ends 1", overshoot, 1.0f, 1.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 2e-5f) << c.name;
}

TEST(SkeletonCurveTest, ControlPointsOutsideTheSpanOfTimeAreClamped) {
    // x1 = -1 and x2 = 2 would make time run backwards; they act as 0 and 1.
    const Curve wild = Curve::Bezier(-1.0f, 0.0f, 2.0f, 1.0f);
    const Curve clamped = Curve::Bezier(0.0f, 0.0f, 1.0f, 1.0f);
    // Samples stay between the ends, where the shape of the curve matters. The clamped control
    // points lie on the diagonal, so both sides should come out close to t itself.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) EXPECT_NEAR(wild.Evaluate(t), clamped.Evaluate(t), 1e-5f) << t;
}

// One bone, one slot; an animation keys a rotation, a move, a scale, a colour and the
// attachment, each with a different curve.
constexpr const char* kKeyed = R"({
  "bones": [ { "name": "root", "children": [ { "name": "arm", "pos": [1, 2], "angle": 10, "scale": [2, 2] } ] } ],
  "slots": [ { "name": "hand", "bone": "arm", "attachment": "open", "color": "#ffffff" } ],
  "skins": { "default": { "hand": { "open": {}, "fist": {} } } },
  "animations": { "all": { "duration": 2, "channels": [
    { "bone": "arm",
      "rotate": [ { "t": 0.5, "v": 0 }, { "t": 1.5, "v": 100 } ],
      "translate": [ { "t": 0, "v": [0, 0], "ease": "stepped" }, { "t": 1, "v": [4, -2] } ],
      "scale": [ { "t": 0, "v": [1, 1], "ease": [0.42, 0, 0.58, 1] }, { "t": 1, "v": [3, 0.5] } ] },
    { "slot": "hand",
      "color": [ { "t": 0, "v": "#ff0000ff" }, { "t": 1, "v": "#0000ff00" } ],
      "attachment": [ { "t": 0.5, "v": "fist" }, { "t": 1.5, "v": null } ] } ] } }
})";

// What the arm and the hand should look like at one time. Green has no field because it is zero in
// both colour keys; an empty attachment name means that the slot shows nothing.
struct PoseCase {
    float time;
    float rotation, x, y, scaleX, scaleY;
    float red, blue, alpha;
    const char* attachment;
};

// At 0.25 the eased fraction is 0.129162, so scaleX is 2 * (1 + 2 * 0.129162), about 2.517, while
// the stepped move still holds its first key. At 1.25 the rotation is three quarters between its
// keys: 10 + 75 = 85. The attachment differs from the other channels before its first key: it
// keeps the setup's "open" instead of taking "fist" early.
TEST(SkeletonCurveTest, TimelinesPoseTheSkeletonAtEachTime) {
    const auto data = SkeletonLoader::FromText(kKeyed, "keyed.json");
    ASSERT_TRUE(data);
    const Animation* all = data->FindAnimation("all");
    ASSERT_TRUE(all);
    // Rotation is added to the setup angle (10), the move to the setup position (1, 2),
    // the scale multiplies the setup scale (2, 2). Before the first key: the first key's
    // value; after the last: the last key's.
    const PoseCase cases[] = {
        {0.0f, 10.0f, 1.0f, 2.0f, 2.0f, 2.0f, 1.0f, 0.0f, 1.0f, "open"},
        {0.25f, 10.0f, 1.0f, 2.0f, 2.0f * (1.0f + 2.0f * 0.129162f), 2.0f * (1.0f - 0.5f * 0.129162f), 0.75f, 0.25f, 0.75f, "open"},
        {0.5f, 10.0f, 1.0f, 2.0f, 4.0f, 1.5f, 0.5f, 0.5f, 0.5f, "fist"},
        {1.0f, 60.0f, 5.0f, 0.0f, 6.0f, 1.0f, 0.0f, 1.0f, 0.0f, "fist"},
        {1.25f, 85.0f, 5.0f, 0.0f, 6.0f, 1.0f, 0.0f, 1.0f, 0.0f, "fist"},
        {1.5f, 110.0f, 5.0f, 0.0f, 6.0f, 1.0f, 0.0f, 1.0f, 0.0f, ""},
        {2.0f, 110.0f, 5.0f, 0.0f, 6.0f, 1.0f, 0.0f, 1.0f, 0.0f, ""},
    };
    for (const PoseCase& c : cases) {
        // A new skeleton for each time, so nothing left by an earlier pose can hide a channel that
        // failed to write.
        Skeleton skeleton(data);
        all->Apply(skeleton, c.time, 1.0f);
        const Bone& arm = *skeleton.FindBone("arm");
        const Slot& hand = *skeleton.FindSlot("hand");
        const std::string at = "at " + std::to_string(c.time);
        EXPECT_NEAR(arm.rotation, c.rotation, 1e-3f) << at;
        EXPECT_NEAR(arm.x, c.x, 1e-5f) << at;
        EXPECT_NEAR(arm.y, c.y, 1e-5f) << at;
        EXPECT_NEAR(arm.scaleX, c.scaleX, 1e-4f) << at;
        EXPECT_NEAR(arm.scaleY, c.scaleY, 1e-4f) << at;
        EXPECT_NEAR(hand.color.r, c.red, 1e-5f) << at;
        EXPECT_NEAR(hand.color.g, 0.0f, 1e-5f) << at;
        EXPECT_NEAR(hand.color.b, c.blue, 1e-5f) << at;
        EXPECT_NEAR(hand.color.a, c.alpha, 1e-5f) << at;
        EXPECT_EQ(hand.AttachmentName(), c.attachment) << at;
        // A null key must clear the attachment itself, not just its name, and a named one must be
        // found in the default skin.
        EXPECT_EQ(hand.GetAttachment() != nullptr, std::string(c.attachment) != "") << at;
    }
}

TEST(SkeletonCurveTest, AWeightMovesPartOfTheWayAndTurnsTheShortWay) {
    const auto data = SkeletonLoader::FromText(kKeyed, "keyed.json");
    const Animation* all = data->FindAnimation("all");
    Skeleton skeleton(data);
    // At half weight each value goes half the way from the current pose to the full one.
    all->Apply(skeleton, 1.0f, 0.5f);
    const Bone& arm = *skeleton.FindBone("arm");
    EXPECT_NEAR(arm.rotation, 35.0f, 1e-4f);  // 10 -> 60
    EXPECT_NEAR(arm.x, 3.0f, 1e-5f);          // 1 -> 5
    EXPECT_NEAR(arm.scaleX, 4.0f, 1e-5f);     // 2 -> 6

    // From -170 toward 110 the short way is 80 degrees clockwise, across 180, not 280 back.
    Skeleton turned(data);
    // Set by hand because blending starts from the current rotation, not from the setup angle of
    // 10. The result of -210 is left as it is, not wrapped back into the range from -180 to 180.
    turned.FindBone("arm")->rotation = -170.0f;
    all->Apply(turned, 2.0f, 0.5f);  // target 110
    EXPECT_NEAR(turned.FindBone("arm")->rotation, -170.0f + (-80.0f) * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace korvane
