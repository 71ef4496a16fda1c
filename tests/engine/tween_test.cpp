/*
 * Checks the easing curves and the life of a tween: delay, loops, completion, killing, targets and
 * game time against real time. The fixture's tweens report into shared values and completions, and
 * the tests advance a bare TweenManager by calling Update, whose first argument moves ordinary
 * tweens. Tests that need objects or a time scale go through a World instead, where Step advances
 * the tweens. Most steps are binary fractions such as 0.125, so the sums are exact.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/fixed_stepper.h"
#include "engine/world.h"
#include "fixed_step.h"

namespace korvane {
namespace {

using testing_support::kDt;

// A linear tween that records its progress values and completions.
class TweenTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture. A test may replace them, or set delay and loops, before
    // it passes the definition to Start.
    TweenDef Linear(float duration) {
        TweenDef def;
        def.duration = duration;
        def.ease = Ease::Linear;
        def.update = [this](float v) { values.push_back(v); };
        def.onComplete = [this] { ++completions; };
        return def;
    }
    // -1 lies outside the 0..1 progress range, so a missing update cannot pass for an expected
    // value.
    float Last() const { return values.empty() ? -1.0f : values.back(); }

    TweenManager tweens;
    std::vector<float> values;
    int completions = 0;
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on Linear coming first, InOutBounce last and no gaps
    // between. A curve placed outside that range would not be covered.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "ease " << i;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "ease " << i;
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0.0f, 1e-6f) << "ease " << i << " clamps below";
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f) << "ease " << i << " clamps above";
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InQuad gives 0.5 * 0.5 = 0.25, OutQuad mirrors it as 1 - 0.25 = 0.75, and InCubic gives
    // 0.125. The InOut curves are symmetric, so they pass through the middle at 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // The clamp applies to the input t, not to the result, so code that uses a back curve must
    // accept values beyond 1.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "back curves overshoot";
}

TEST_F(TweenTest, DelayHoldsBackTheFirstUpdate) {
    TweenDef def = Linear(1.0f);
    def.delay = 0.5f;
    tweens.Start(def);
    tweens.Update(0.25f, 0.25f);
    tweens.Update(0.125f, 0.125f);
    // At 0.375 s the delay of 0.5 s still runs, and not even a progress of 0 is reported. The next
    // step reaches 0.75 s, and the 0.25 s beyond the delay count towards the tween instead of
    // being lost.
    EXPECT_TRUE(values.empty());
    tweens.Update(0.375f, 0.375f);
    EXPECT_FLOAT_EQ(Last(), 0.25f);
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(Last(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndOnTheRightValue) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAQuarter;
        float end;
    };
    // At 1.25 s the second loop is a quarter done: Restart shows 0.25, while Yoyo runs backwards
    // there and shows 1 - 0.25 = 0.75. An even number of Yoyo loops ends back at 0, an odd number
    // at 1.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.25f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f},
        {LoopType::Yoyo, 3, 0.75f, 1.0f},
    };
    for (const Case& c : cases) {
        TweenManager local;
        std::vector<float> seen;
        int done = 0;
        TweenDef def = Linear(1.0f);
        def.loops = c.loops;
        def.loopType = c.type;
        // These replace the fixture's callbacks so that each case counts only its own updates and
        // completions.
        def.update = [&seen](float v) { seen.push_back(v); };
        def.onComplete = [&done] { ++done; };
        const TweenHandle handle = local.Start(def);
        local.Update(1.25f, 1.25f);
        ASSERT_FALSE(seen.empty());
        EXPECT_FLOAT_EQ(seen.back(), c.atOneAndAQuarter) << c.loops << " loops";
        // This step goes well past the end, 3.25 s for two loops, and must stop on the final value
        // instead of wrapping into another loop. The zero second argument shows that an ordinary
        // tween advances by the first.
        local.Update(static_cast<float>(c.loops), 0.0f);
        EXPECT_FLOAT_EQ(seen.back(), c.end) << c.loops << " loops";
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(local.IsActive(handle));
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    TweenDef def = Linear(0.5f);
    def.loops = -1;
    const TweenHandle handle = tweens.Start(def);
    // 41 steps of 0.125 s make 5.125 s, which is ten loops of 0.5 s and a quarter of the next.
    for (int i = 0; i < 41; ++i) tweens.Update(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(Last(), 0.25f);
    EXPECT_TRUE(tweens.IsActive(handle));
    EXPECT_EQ(completions, 0);
    tweens.Kill(handle, true);
    EXPECT_FALSE(tweens.IsActive(handle));
    EXPECT_EQ(completions, 0) << "an endless tween has no end to jump to";
}

// A duration as short as a content speed can make it, run for long: more loops than any
// integer counts, and still a progress within 0..1 and an end.
TEST_F(TweenTest, TinyDurationsOverLongTimesStayInRange) {
    for (const int loops : {-1, 3}) {
        TweenManager local;
        std::vector<float> seen;
        // 1e6 / 1e-37 is 1e43, beyond the largest float as well (about 3.4e38), so a plain float
        // division gives infinity, and taking its fraction gives NaN.
        TweenDef def = Linear(1e-37f);
        def.loops = loops;
        def.loopType = LoopType::Yoyo;
        def.update = [&seen](float v) { seen.push_back(v); };
        const TweenHandle handle = local.Start(def);
        for (int i = 0; i < 3; ++i) local.Update(1e6f, 1e6f);
        ASSERT_FALSE(seen.empty());
        // Written as two comparisons that must both hold, so NaN fails too.
        for (float v : seen) EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        // The endless tween is still running, and the one with three loops has ended.
        EXPECT_EQ(local.IsActive(handle), loops < 0);
    }
}

TEST_F(TweenTest, CompletesOnceAndIsRemoved) {
    const TweenHandle handle = tweens.Start(Linear(0.5f));
    // The first two steps report 0.5 and 1.0; the remaining eight must find nothing to update.
    for (int i = 0; i < 10; ++i) tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 2u) << "no updates after the end";
    EXPECT_FALSE(tweens.IsActive(handle));
    EXPECT_EQ(tweens.Count(), 0);
}

// Sixty float additions of the step may land a hair short of a full second, and the end must not
// slip to step 61 because of it.
TEST_F(TweenTest, OneSecondTweenEndsOnTheSixtiethStep) {
    tweens.Start(Linear(1.0f));
    int steps = 0;
    // The cap of 100 steps ends the loop even if the tween never completes.
    while (completions == 0 && steps < 100) {
        tweens.Update(kDt, kDt);
        ++steps;
    }
    EXPECT_EQ(steps, 60);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    const TweenHandle plain = tweens.Start(Linear(1.0f));
    tweens.Update(0.25f, 0.25f);
    // A plain kill leaves the last reported value standing: no final update and no completion.
    tweens.Kill(plain);
    EXPECT_FALSE(tweens.IsActive(plain));
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_EQ(completions, 0);

    TweenDef def = Linear(1.0f);
    def.loops = 2;
    def.loopType = LoopType::Yoyo;
    const TweenHandle completed = tweens.Start(def);
    tweens.Update(0.25f, 0.25f);
    // Two Yoyo loops finish at 0, so completing early from 0.25 must report 0, not the 1 at which
    // the first loop turns.
    tweens.Kill(completed, true);
    EXPECT_FLOAT_EQ(Last(), 0.0f) << "jumps to the end of the last loop";
    EXPECT_EQ(completions, 1);
    tweens.Kill(completed, true);
    EXPECT_EQ(completions, 1) << "killing again does nothing";
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionMayStartAndKillTweens) {
    // Chained sequences: each step starts the next from its completion.
    int chained = 0;
    TweenHandle other = tweens.Start(Linear(5.0f));
    TweenDef first = Linear(1.0f);
    // Kill runs this callback itself, so the manager is changed while it is still inside a call.
    // Forty starts are enough to make a growing list move its storage, so the manager must not
    // rely on a reference into the list across the callback.
    first.onComplete = [&] {
        ++completions;
        // Killed without completing, so the fixture's counter does not move and completions stays
        // at 1.
        tweens.Kill(other);
        for (int i = 0; i < 40; ++i) {
            TweenDef next;
            next.duration = 1.0f;
            next.onComplete = [&chained] { ++chained; };
            tweens.Start(next);
        }
    };
    const TweenHandle head = tweens.Start(first);
    tweens.Kill(head, true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.IsActive(other));
    // The head and the killed tween are both gone, which leaves exactly the forty new ones. They
    // have no update callback, which is allowed.
    EXPECT_EQ(tweens.Count(), 40);
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(chained, 40);
}

TEST(TweenTarget, KillTargetStopsOnlyThatObjectsTweens) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    TweenManager& tweens = world.Tweens();
    TweenDef onA;
    onA.duration = 1.0f;
    onA.target = &a;
    // Copies the definition and changes only the target, so the target alone decides which tweens
    // are stopped.
    TweenDef onB = onA;
    onB.target = &b;
    const TweenHandle a1 = tweens.Start(onA), a2 = tweens.Start(onA), b1 = tweens.Start(onB);
    TweenDef untargeted;
    untargeted.duration = 1.0f;
    const TweenHandle free = tweens.Start(untargeted);
    // A tween without a target must not match either, so it survives along with the one on B.
    tweens.KillTarget(&a);
    EXPECT_FALSE(tweens.IsActive(a1));
    EXPECT_FALSE(tweens.IsActive(a2));
    EXPECT_TRUE(tweens.IsActive(b1));
    EXPECT_TRUE(tweens.IsActive(free));
}

TEST(TweenTarget, TweenOnADestroyedObjectStopsSilently) {
    World world;
    GameObject& object = world.CreateObject("Fading");
    int updates = 0, completions = 0;
    TweenDef def;
    def.duration = 1.0f;
    def.target = &object;
    def.update = [&](float) { ++updates; };
    def.onComplete = [&] { ++completions; };
    const TweenHandle handle = world.Tweens().Start(def);
    world.Step(kDt);
    object.Destroy();
    world.Step(kDt);
    // Read after the step that follows Destroy, so the test leaves open whether that step still
    // brings a last update; from then on there must be none.
    const int atDestroy = updates;
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_EQ(updates, atDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(world.Tweens().IsActive(handle));
}

TEST(TweenTarget, KillWithCompleteSkipsAGoneTarget) {
    World world;
    GameObject& object = world.CreateObject("Fading");
    int updates = 0, completions = 0;
    TweenDef def;
    def.duration = 1.0f;
    def.target = &object;
    def.update = [&](float) { ++updates; };
    def.onComplete = [&] { ++completions; };
    const TweenHandle handle = world.Tweens().Start(def);
    object.Destroy();
    // Used in place of Step so that no tween update comes between the destruction and the kill.
    // Kill itself has to notice that the target is gone and drop both the jump to the end and the
    // completion.
    world.ApplyPendingChanges();
    world.Tweens().Kill(handle, true);
    EXPECT_EQ(updates, 0) << "no update on an object that is gone";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(world.Tweens().IsActive(handle));
}

TEST(TweenTime, RealTimeTweensRunWhileTheGameIsPaused) {
    World world;
    world.SetTimeScale(0.0f);
    int realDone = 0, gameDone = 0;
    TweenDef real;
    real.duration = 0.5f;
    real.realTime = true;
    real.onComplete = [&] { ++realDone; };
    // The copy also takes over the completion callback, which is why it is replaced below.
    TweenDef game = real;
    game.realTime = false;
    game.onComplete = [&] { ++gameDone; };
    world.Tweens().Start(real);
    world.Tweens().Start(game);
    // Half a second is 30 steps, so after 29 the real-time tween must still be running. The
    // game-time tween gets no time at scale 0 and remains as the one counted at the end.
    for (int i = 0; i < 29; ++i) world.Step(kDt);
    EXPECT_EQ(realDone, 0);
    world.Step(kDt);
    EXPECT_EQ(realDone, 1);
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(world.Tweens().Count(), 1);
}

}  // namespace
}  // namespace korvane
