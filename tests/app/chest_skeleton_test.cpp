/*
 * Loads the chest skeleton and plays its idle, open and opened animations frame by frame, checking
 * which parts are shown, how high they reach and how bright the glow is. The constructor loads the
 * data once per test and builds a skeleton and an animation state on it; Step then moves both on
 * by one frame. TopOf and Alpha read the pose that the latest Step left behind, so they mean
 * something only after a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"

namespace korvane {
namespace {

// The treasure chest as the build ships it: its file read by the engine, its pictures in
// the cooked atlas, its animations played step by step.
class ChestSkeletonTest : public ::testing::Test {
protected:
    ChestSkeletonTest() : content_(std::string(KORVANE_BINARY_DIR) + "/content") {
        // Captures the log during loading, so that a test can later insist that the file loaded
        // without a message. If loading fails, the skeleton and the state stay null, which is why
        // the tests assert data_ before they do anything else.
        LogCapture log;
        data_ = SkeletonLoader::FromContent(content_, "chest");
        loadLog_ = log.Text();
        if (data_) skeleton_ = std::make_unique<Skeleton>(data_);
        if (data_) state_ = std::make_unique<AnimationState>(data_);
    }

    // One frame of 1/60 second. The order matters: the time moves on, the animation is written to
    // the bones and slots, and then the world transforms are worked out from them. TopOf would see
    // the previous frame's positions without the last call.
    void Step() {
        state_->Update(1.0f / 60.0f);
        state_->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
    }

    // The highest point of what a slot shows, in skeleton units; below everything when empty.
    float TopOf(const char* slot) const {
        const Slot* s = skeleton_->FindSlot(slot);
        if (!s || !s->GetAttachment()) return -1e9f;
        // The cast is unchecked: the slots asked for here must hold region attachments.
        const auto& region = static_cast<const RegionAttachment&>(*s->GetAttachment());
        float top = -1e9f;
        // The corners are in the bone's space, so each one is taken to world space before the
        // heights are compared. This keeps the result right for a rotated or scaled bone.
        for (const Vec2 corner : region.Corners(region.width, region.height))
            top = std::max(top, s->GetBone().LocalToWorld(corner).y);
        return top;
    }

    // The slot must exist; unlike TopOf, this does not check for it.
    float Alpha(const char* slot) const { return skeleton_->FindSlot(slot)->color.a; }

    Content content_;
    std::shared_ptr<SkeletonData> data_;
    std::string loadLog_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

const char* const kCoins[] = {"coin-1", "coin-2", "coin-3", "coin-4"};

TEST_F(ChestSkeletonTest, LoadsCleanlyWithItsThreeAnimations) {
    ASSERT_TRUE(data_);
    EXPECT_TRUE(loadLog_.empty()) << loadLog_;
    EXPECT_TRUE(data_->FindSkin("default"));
    for (const char* name : {"idle", "open", "opened"}) EXPECT_TRUE(data_->FindAnimation(name)) << name;
    const Animation* open = data_->FindAnimation("open");
    ASSERT_TRUE(open);
    // The frame counts in the tests below rest on this range: 90 steps last 1.5 seconds and so go
    // past the end of the animation, while 60 steps last 1 second and stop at about its end.
    EXPECT_GE(open->Duration(), 1.0f);
    EXPECT_LE(open->Duration(), 1.2f);
}

TEST_F(ChestSkeletonTest, EveryPictureItShowsIsInTheBuiltAtlas) {
    ASSERT_TRUE(data_);
    NullRenderer renderer;
    Assets assets(renderer, content_);
    ASSERT_GT(assets.LoadAtlases(), 0);
    // A set, because several attachments may use the same picture.
    std::set<std::string> sprites;
    for (const auto& skin : data_->skins)
        skin->ForEach([&](int, const Attachment& attachment) {
            sprites.insert(static_cast<const RegionAttachment&>(attachment).sprite);
        });
    // Guards the loop below, which would pass without checking anything if no sprites had been
    // collected.
    EXPECT_GE(sprites.size(), 10u);
    LogCapture log;
    for (const std::string& sprite : sprites) EXPECT_NE(assets.FindSprite(sprite), nullptr) << sprite;
}

TEST_F(ChestSkeletonTest, OpenPlaysOnceAndEndsWithTheLidThrownBack) {
    ASSERT_TRUE(data_);
    // No animation has been set yet, so this gives the resting pose with the lid closed, the
    // measure for the heights below.
    Step();
    const float closedTop = TopOf("lid");
    const float boxTop = TopOf("body");
    ASSERT_GT(closedTop, boxTop);
    // TopOf gives -1e9 for an empty slot, so a value below -1e8 means that nothing is shown there.
    EXPECT_LT(TopOf("lid-back"), -1e8f) << "no open lid while closed";

    int bursts = 0, completes = 0;
    Subscriptions subscriptions;
    state_->Notices().Subscribe(subscriptions, [&](TrackEntry&, const AnimationNotice& notice) {
        if (notice.IsEvent("burst")) ++bursts;
        if (notice.type == AnimationNoticeType::Complete) ++completes;
    });
    ASSERT_TRUE(state_->SetAnimation(0, "open", false));
    float coinsHighest = -1e9f;
    // The highest point is gathered over all frames, because the coins are gone again by the end.
    for (int i = 0; i < 90; ++i) {
        Step();
        for (const char* coin : kCoins) coinsHighest = std::max(coinsHighest, TopOf(coin));
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(completes, 1) << "played once";
    EXPECT_GT(coinsHighest, closedTop + 60.0f) << "coins jump out over the lid";

    // The closed lid and its clasp are gone; the lid stands open behind the box, upright and
    // whole, higher than the closed lid reached.
    EXPECT_EQ(skeleton_->FindSlot("lid")->GetAttachment(), nullptr);
    EXPECT_EQ(skeleton_->FindSlot("clasp")->GetAttachment(), nullptr);
    EXPECT_EQ(skeleton_->FindSlot("lid-back")->AttachmentName(), "lid-open");
    const Bone& lid = *skeleton_->FindBone("lid");
    // A height scale of 1 and no rotation mean that the lid is not left squashed or tilted by its
    // swing.
    EXPECT_NEAR(lid.WorldScale().y, 1.0f, 0.01f);
    EXPECT_NEAR(lid.WorldRotation(), 0.0f, 0.5f);
    EXPECT_GT(TopOf("lid-back"), closedTop + 40.0f);
    for (const char* coin : kCoins)
        EXPECT_EQ(skeleton_->FindSlot(coin)->GetAttachment(), nullptr) << coin << " fell back in";
    EXPECT_GT(Alpha("glow"), 0.5f) << "a soft glow stays";
}

TEST_F(ChestSkeletonTest, OpenedHoldsTheLidOpenWithAPulsingGlowAndIdleClosesIt) {
    ASSERT_TRUE(data_);
    ASSERT_TRUE(state_->SetAnimation(0, "open", false));
    ASSERT_TRUE(state_->AddAnimation(0, "opened", true, 0.0f));
    // Stops at about the end of "open", so that the change to "opened" falls into the frames
    // measured next.
    for (int i = 0; i < 60; ++i) Step();
    // From the open lid to the held pose without a jump, then the glow breathes.
    float lidTop = TopOf("lid-back"), biggestMove = 0.0f;
    float dimmest = 1.0f, brightest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Step();
        // Compares each frame with the one before, not with the start, so a slow movement is
        // allowed and a sudden jump is caught.
        biggestMove = std::max(biggestMove, std::abs(TopOf("lid-back") - lidTop));
        lidTop = TopOf("lid-back");
        dimmest = std::min(dimmest, Alpha("glow"));
        brightest = std::max(brightest, Alpha("glow"));
    }
    EXPECT_EQ(skeleton_->FindSlot("lid-back")->AttachmentName(), "lid-open");
    EXPECT_EQ(skeleton_->FindSlot("lid")->GetAttachment(), nullptr);
    EXPECT_LT(biggestMove, 4.0f) << "units in one frame";
    EXPECT_GT(brightest - dimmest, 0.1f);

    ASSERT_TRUE(state_->SetAnimation(0, "idle", true));
    // Half a second is enough for the closed parts to return and the glow to fade.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(skeleton_->FindSlot("lid")->AttachmentName(), "lid");
    EXPECT_EQ(skeleton_->FindSlot("clasp")->AttachmentName(), "clasp");
    EXPECT_EQ(skeleton_->FindSlot("lid-back")->GetAttachment(), nullptr);
    EXPECT_LT(Alpha("glow"), 0.01f);
}

}  // namespace
}  // namespace korvane
