/*
 * Checks the demo skeleton that ships in the content folder: that it loads without a log line,
 * names pictures that exist, and moves sensibly in each animation. The fixture loads it anew for
 * every test; most tests then make their own Skeleton from the shared data and either inspect the
 * setup pose or play an animation at 60 steps a second. A step is Update, Apply, then
 * UpdateWorldTransform, in that order, since world positions follow from the local values that
 * Apply writes. Limits are loose where the artwork may change and exact where notices are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/null_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"
#include "engine/skeleton/skeleton_mesh.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The build defines the macro as the source tree's root, so the real content and art are read
// whatever the working directory.
const fs::path kSource = KORVANE_TEST_SOURCE_DIR;

class SkeletonDemoTest : public ::testing::Test {
protected:
    // The log is captured just around the load, and its text is kept so that one test can require
    // it to be empty. A failed load leaves data null, hence the ASSERT that opens each test.
    SkeletonDemoTest() : content(kSource / "content") {
        LogCapture log;
        data = SkeletonLoader::FromContent(content, "demo");
        loadLog = log.Text();
    }

    // Plays an animation from the start for `seconds` at 60 steps a second, posing the
    // skeleton each step; counts the notices by "event <name>" / "complete".
    std::map<std::string, int> Play(Skeleton& skeleton, const std::string& name, bool loop, float seconds) {
        AnimationState state(data);
        std::map<std::string, int> heard;
        Subscriptions subscriptions;
        // Subscribing before SetAnimation lets the start notice be counted too. Events get a
        // prefix so that one named like a notice type cannot be mixed up with it.
        state.Notices().Subscribe(subscriptions, [&](TrackEntry&, const AnimationNotice& notice) {
            if (notice.type == AnimationNoticeType::Event) ++heard["event " + notice.event->Name()];
            else ++heard[std::string(NoticeName(notice.type))];
        });
        EXPECT_TRUE(state.SetAnimation(0, name, loop)) << name;
        // Rounded, not cut off, so a product that falls just below a whole number does not lose a
        // step.
        const int steps = static_cast<int>(std::round(seconds * 60.0f));
        for (int i = 0; i < steps; ++i) {
            state.Update(1.0f / 60.0f);
            state.Apply(skeleton);
            // Needed before the positions are read: Apply changes local values, and without this
            // the checks would see the previous step's pose.
            skeleton.UpdateWorldTransform();
            for (const Bone& bone : skeleton.Bones()) {
                const Vec2 p = bone.WorldPosition();
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << name << " " << bone.Name();
                // The figure stays near where it stands.
                EXPECT_LT(std::fabs(p.x), 3.0f) << name << " " << bone.Name();
                EXPECT_GT(p.y, -0.5f) << name << " " << bone.Name();
                EXPECT_LT(p.y, 4.0f) << name << " " << bone.Name();
            }
        }
        return heard;
    }

    // Bounds of the drawn figure in skeleton units: min x, min y, max x, max y.
    std::array<float, 4> Bounds(const Skeleton& skeleton) {
        NullRenderer renderer;
        Sprite sprite;
        sprite.texture = 1;
        sprite.rect = {0, 0, 10, 10};
        SkeletonMesh mesh;
        mesh.Build(skeleton, [&](std::string_view) { return &sprite; }, renderer);
        std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vertex& v : mesh.Vertices()) {
            box[0] = std::min(box[0], v.position.x);
            box[1] = std::min(box[1], v.position.y);
            box[2] = std::max(box[2], v.position.x);
            box[3] = std::max(box[3], v.position.y);
        }
        return box;
    }

    Content content;
    std::shared_ptr<SkeletonData> data;
    std::string loadLog;
};

TEST_F(SkeletonDemoTest, LoadsWithoutAProblem) {
    ASSERT_TRUE(data);
    EXPECT_TRUE(loadLog.empty()) << loadLog;
    EXPECT_EQ(data->name, "demo");
    for (const char* skin : {"default", "blue_1", "red_1"}) EXPECT_TRUE(data->FindSkin(skin)) << skin;
    for (const char* animation : {"idle", "run", "attack", "dead", "fly"})
        EXPECT_TRUE(data->FindAnimation(animation)) << animation;
    for (const char* bone : {"head", "torso", "upper-arm-front", "lower-arm-front", "hand-front", "upper-leg-back",
                             "lower-leg-back", "foot-back", "sword"})
        EXPECT_TRUE(data->FindBone(bone)) << bone;
}

TEST_F(SkeletonDemoTest, EverySpriteItNamesHasItsPicture) {
    ASSERT_TRUE(data);
    std::set<std::string> sprites;
    for (const auto& skin : data->skins)
        skin->ForEach([&](int, const Attachment& attachment) {
            // The cast relies on the demo using region attachments alone; another kind in its
            // skins would need a type check here. The set drops sprites shared between skins.
            sprites.insert(static_cast<const RegionAttachment&>(attachment).sprite);
        });
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(sprites.size(), 10u);
    for (const std::string& sprite : sprites) {
        ASSERT_TRUE(sprite.starts_with("demo/")) << sprite;
        EXPECT_TRUE(fs::exists(kSource / "art" / (sprite + ".svg"))) << sprite;
    }
}

TEST_F(SkeletonDemoTest, StandsOnTheGroundInItsSetupPose) {
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const auto box = Bounds(skeleton);
    // Covers the whole drawn outline, not the foot bones, so the soles themselves have to touch
    // the ground.
    EXPECT_NEAR(box[1], 0.0f, 0.03f);  // feet on y = 0
    EXPECT_GT(box[3], 1.8f);           // about two units tall
    EXPECT_LT(box[3], 2.5f);
    EXPECT_EQ(skeleton.FindSlot("sword")->AttachmentName(), "sword");
}

TEST_F(SkeletonDemoTest, TheRedSkinChangesOnlyTheTorso) {
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // Looks the attachment up again on each call, so it reflects the skin set just before. The
    // slot must have an attachment, since the pointer is used unchecked.
    const auto sprite = [&](const char* slot) {
        return static_cast<const RegionAttachment*>(skeleton.FindSlot(slot)->GetAttachment())->sprite;
    };
    ASSERT_TRUE(skeleton.SetSkin("blue_1"));
    EXPECT_EQ(sprite("torso"), "demo/torso");
    EXPECT_EQ(sprite("head"), "demo/head");
    ASSERT_TRUE(skeleton.SetSkin("red_1"));
    EXPECT_EQ(sprite("torso"), "demo/torso-red");
    EXPECT_EQ(sprite("head"), "demo/head");
}

// The whole map is compared, so an unexpected notice fails the case just as a missing one does.
struct DemoCase {
    const char* animation;
    bool loop;
    float seconds;
    std::map<std::string, int> heard;
};

TEST_F(SkeletonDemoTest, EveryAnimationRuns) {
    ASSERT_TRUE(data);
    // The times fix how long a pass may take. Two completions of idle in 2.5 s mean that one pass
    // lasts at most 1.25 s and more than about 0.83 s, or a third would be heard. Changing a
    // length in the demo may need a new time here.
    const DemoCase cases[] = {
        {"idle", true, 2.5f, {{"start", 1}, {"complete", 2}}},
        {"run", true, 1.3f, {{"start", 1}, {"complete", 2}, {"event step", 5}}},
        {"attack", false, 1.0f, {{"start", 1}, {"complete", 1}, {"event attack", 1}}},
        {"dead", false, 2.0f, {{"start", 1}, {"complete", 1}}},
        {"fly", true, 1.7f, {{"start", 1}, {"complete", 2}}},
    };
    for (const DemoCase& c : cases) {
        Skeleton skeleton(data);
        EXPECT_EQ(Play(skeleton, c.animation, c.loop, c.seconds), c.heard) << c.animation;
    }
}

TEST_F(SkeletonDemoTest, TheAttackHitsAtTheSwordsLowestSwing) {
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "attack", false);
    float hitAngle = 0.0f, highest = -1000.0f;
    Subscriptions subscriptions;
    state.Notices().Subscribe(subscriptions, [&](TrackEntry&, const AnimationNotice& notice) {
        // The notice arrives before this step's UpdateWorldTransform, so the angle read is that of
        // the pose one step earlier, 1/60 s before.
        if (notice.IsEvent("attack")) hitAngle = skeleton.FindBone("sword")->WorldRotation();
    });
    // 42 steps are 0.7 s, played here instead of through Play because the handler and the height
    // check need the skeleton during the swing.
    for (int i = 0; i < 42; ++i) {
        state.Update(1.0f / 60.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        highest = std::max(highest, skeleton.FindBone("hand-front")->WorldPosition().y);
    }
    // The sword is raised over the head, then points forward when the hit lands.
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(std::fabs(hitAngle), 45.0f) << hitAngle;
}

TEST_F(SkeletonDemoTest, DeadEndsLyingDownWithoutItsSword) {
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // 90 steps. The notices are ignored; what matters is the pose that Play leaves in the skeleton
    // passed to it.
    Play(skeleton, "dead", false, 1.5f);
    EXPECT_EQ(skeleton.FindSlot("sword")->GetAttachment(), nullptr);
    EXPECT_LT(skeleton.FindBone("head")->WorldPosition().y, 0.5f);
    // The animation also darkens the torso, so its red falls below the full 1.0.
    EXPECT_LT(skeleton.FindSlot("torso")->color.r, 1.0f);
}

TEST_F(SkeletonDemoTest, FlyingLiftsTheFeetOffTheGround) {
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Play(skeleton, "fly", true, 0.5f);
    // Element 1 is the lowest drawn point, so the whole figure, not just its feet, must be clear
    // of the ground after half a second.
    EXPECT_GT(Bounds(skeleton)[1], 0.3f);
}

}  // namespace
}  // namespace korvane
