/*
 * Plays short animations on a two-bone figure and checks what a listener hears and how the arm is
 * posed. The fixture parses the figure for each test, builds a skeleton and an animation state
 * from that same data, and subscribes a recorder to the state. A test sets or queues entries on
 * numbered tracks, then steps: time moves on first, the pose is written second, and the recorded
 * lines or bone values are compared. Many times are multiples of 1/8 s, which floats add without
 * error. A track entry's pointer is good only until its end notice is delivered, because ended
 * entries are freed.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"

namespace korvane {
namespace {

using Lines = std::vector<std::string>;

// The expected numbers below depend on these keys. "low" and "high" both key rotation and
// translation, so they can be averaged; "low" alone keys scale and "high" alone keys the
// attachment, which shows what happens to a value that one side leaves out. The bones give no
// placement, so the setup pose has rotation 0, position 0 and scale 1.
constexpr const char* kStateFigure = R"({
  "bones": [ { "name": "root", "children": [ { "name": "arm" } ] } ],
  "slots": [ { "name": "hand", "bone": "arm", "attachment": "open" } ],
  "skins": { "default": { "hand": { "open": {}, "fist": {} } } },
  "events": { "tick": {}, "tock": {}, "begin": {}, "finish": {} },
  "animations": {
    "beat": { "duration": 1, "events": [ { "t": 0.25, "name": "tick" }, { "t": 0.75, "name": "tock" } ] },
    "edges": { "duration": 1, "events": [ { "t": 0, "name": "begin" }, { "t": 1, "name": "finish" } ] },
    "once": { "duration": 0.5, "events": [ { "t": 0.5, "name": "finish" } ] },
    "low": { "duration": 1, "channels": [ { "bone": "arm", "rotate": [ { "t": 0, "v": 30 } ],
             "translate": [ { "t": 0, "v": [2, -2] } ], "scale": [ { "t": 0, "v": [3, 3] } ] } ] },
    "high": { "duration": 1, "channels": [ { "bone": "arm", "rotate": [ { "t": 0, "v": 90 } ],
              "translate": [ { "t": 0, "v": [4, 2] } ] }, { "slot": "hand", "attachment": [ { "t": 0, "v": "fist" } ] } ] },
    "sweep": { "duration": 1, "channels": [ { "bone": "arm", "rotate": [ { "t": 0, "v": 0 }, { "t": 1, "v": 90 } ] } ] }
  }
})";

// Every notice of a state as a line: "start beat", "event tick", "complete beat", ...
class Recorder {
public:
    // The callback captures this, so a recorder must stay at its address while subscribed. The
    // subscriptions are the last member and are destroyed first, before the lines and the extra
    // listener that the callback uses.
    explicit Recorder(AnimationState& state) {
        state.Notices().Subscribe(subscriptions_, [this](TrackEntry& entry, const AnimationNotice& notice) {
            lines.push_back(Line(entry, notice));
            // The line is stored before the extra listener runs, so whatever that listener causes
            // is recorded after the notice that triggered it.
            if (then) then(entry, notice);
        });
    }
    // An event line carries the event's name, while other notices carry the animation's name. The
    // event pointer is read only for notices of type Event.
    static std::string Line(const TrackEntry& entry, const AnimationNotice& notice) {
        if (notice.type == AnimationNoticeType::Event) return "event " + notice.event->Name();
        return std::string(NoticeName(notice.type)) + " " + entry.AnimationName();
    }
    // Leaves the list empty, so the next call returns only what was heard since this one.
    Lines Take() { return std::exchange(lines, {}); }
    // Only events and completes.
    Lines Timed() const {
        // Works on a copy and clears nothing, so repeated calls within a test return a growing
        // list, unlike Take.
        Lines timed;
        for (const auto& line : lines)
            if (line.starts_with("event ") || line.starts_with("complete ")) timed.push_back(line);
        return timed;
    }
    // Matches whole lines and counts from the last Take, or from the start of the test if there
    // was none.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

    Lines lines;
    AnimationListener then;

private:
    Subscriptions subscriptions_;
};

class SkeletonStateTest : public ::testing::Test {
protected:
    SkeletonStateTest() : data(SkeletonLoader::FromText(kStateFigure, "figure.json")), skeleton(data), state(data) {}

    // The pose must be applied after the update; the other way round, the bones would show the
    // time before this step.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
    }
    // Looks the bone up on each call and dereferences it unchecked, which relies on the figure
    // having a bone named "arm".
    const Bone& Arm() { return *skeleton.FindBone("arm"); }

    // Declaration order matters here. The skeleton and the state are both built from this pointer,
    // so it has to be initialised before them, and the recorder comes last so that it unsubscribes
    // before the state is destroyed.
    std::shared_ptr<const SkeletonData> data;
    Skeleton skeleton;
    AnimationState state;
    Recorder recorder{state};
};

// One run of the timing test: the steps are played in order on a fresh state, and expected holds
// the event and complete lines of the whole run, without starts.
struct TimingCase {
    const char* name;
    const char* animation;
    bool loop;
    std::vector<float> steps;
    Lines expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

// The parentheses pick the constructor that takes a count and a value; braces could be read as a
// list of elements.
std::vector<float> Repeat(float step, int count) { return std::vector<float>(static_cast<std::size_t>(count), step); }

class SkeletonTimingTest : public SkeletonStateTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SkeletonTimingTest, EventsAndCompletesFireOncePerCrossing) {
    const TimingCase& c = GetParam();
    // An unknown animation name gives null, and stopping here keeps that from looking like a
    // timing failure.
    ASSERT_TRUE(state.SetAnimation(0, c.animation, c.loop));
    for (float step : c.steps) Step(step);
    EXPECT_EQ(recorder.Timed(), c.expected);
}

// The notices of 2.5 s of a looping "beat": tick at 0.25, tock at 0.75, complete at 1, the same
// again one second later, then the tick at 2.25. The next tock would come at 2.75, which is out of
// reach.
const Lines kTwoAndAHalfBeats = {"event tick", "event tock", "complete beat", "event tick", "event tock",
                                 "complete beat", "event tick"};

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonTimingTest,
    ::testing::Values(
        // Steps of 1/8 s land exactly on the keys: each still fires once.
        TimingCase{"small_steps_over_two_and_a_half_loops", "beat", true, Repeat(0.125f, 20), kTwoAndAHalfBeats},
        TimingCase{"one_large_step", "beat", true, {2.5f}, kTwoAndAHalfBeats},
        TimingCase{"uneven_steps", "beat", true, {0.3f, 0.9f, 0.05f, 1.25f}, kTwoAndAHalfBeats},
        // Many steps between the keys, each crossing at most one of them.
        TimingCase{"frame_steps_over_two_and_a_half_loops", "beat", true, Repeat(1.0f / 60.0f, 150),
                   kTwoAndAHalfBeats},
        TimingCase{"not_looping_frame_steps_past_the_end", "beat", false, Repeat(1.0f / 60.0f, 120),
                   {"event tick", "event tock", "complete beat"}},
        TimingCase{"a_step_across_the_wrap", "beat", true, {0.7f, 0.6f},
                   {"event tick", "event tock", "complete beat", "event tick"}},
        TimingCase{"not_looping_one_large_step", "beat", false, {2.5f, 1.0f},
                   {"event tick", "event tock", "complete beat"}},
        TimingCase{"not_looping_small_steps_past_the_end", "beat", false, Repeat(0.125f, 16),
                   {"event tick", "event tock", "complete beat"}},
        // A key at 0 fires as each loop starts; one at the very end fires before its complete.
        TimingCase{"keys_on_both_ends_looping", "edges", true, Repeat(0.5f, 4),
                   {"event begin", "event finish", "complete edges", "event begin", "event finish",
                    "complete edges", "event begin"}},
        TimingCase{"keys_on_both_ends_once", "edges", false, Repeat(0.5f, 4),
                   {"event begin", "event finish", "complete edges"}},
        TimingCase{"no_time_no_notices", "beat", true, {0.0f, 0.0f}, {}}),
    [](const ::testing::TestParamInfo<TimingCase>& c) { return std::string(c.param.name); });

TEST_F(SkeletonStateTest, AHugeStepFiresEveryLoopItCrosses) {
    state.SetAnimation(0, "beat", true);
    // The step ends exactly on the end of the hundredth loop. That loop still counts as completed,
    // while the animation time has already wrapped to 0 instead of resting at 1.
    Step(100.0f);
    EXPECT_EQ(recorder.Count("event tick"), 100);
    EXPECT_EQ(recorder.Count("event tock"), 100);
    EXPECT_EQ(recorder.Count("complete beat"), 100);
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.0f, 1e-4f);
}

// Steps far beyond any play, as an outlandish time scale gives: the notices stay bounded,
// and a step of no finite length moves nothing.
TEST_F(SkeletonStateTest, StepsBeyondAnyPlayFireABoundedNumberOfNotices) {
    for (const float step : {1e30f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
        // A new state for each step size keeps the track time of one round from leaking into the
        // next. It needs a recorder of its own, since the fixture's recorder is subscribed to the
        // other state.
        AnimationState fresh(data);
        Recorder heard(fresh);
        fresh.SetAnimation(0, "beat", true);
        // Repeating the update tests the accumulated time as well: two steps of 3.4e38 already add
        // up to more than a float can hold, yet the animation time has to stay finite.
        for (int i = 0; i < 3; ++i) fresh.Update(step);
        // The bound is per update, so three updates may report at most 30003 completes, however
        // many loops the step would span.
        EXPECT_LE(heard.Count("complete beat"), 3 * 10001) << step;
        EXPECT_TRUE(std::isfinite(fresh.GetCurrent(0)->AnimationTime())) << step;
        fresh.Apply(skeleton);
    }
}

TEST_F(SkeletonStateTest, CompleteComesAtTheEndOfEachLoop) {
    TrackEntry* entry = state.SetAnimation(0, "sweep", true);
    std::vector<int> completedAt;
    // 28 frames of 1/8 s make 3.5 s, so the loops of this 1 s animation end at frames 8, 16 and
    // 24.
    for (int frame = 1; frame <= 28; ++frame) {
        Step(0.125f);
        // The size of the list is the number of completes already noted, so a frame is added when
        // the recorder has heard one more than that.
        if (recorder.Count("complete sweep") > static_cast<int>(completedAt.size())) completedAt.push_back(frame);
        // Once the first loop has ended the entry stays complete, also in the middle of later
        // loops.
        EXPECT_EQ(entry->IsComplete(), frame >= 8) << frame;
    }
    EXPECT_EQ(completedAt, (std::vector<int>{8, 16, 24}));
    EXPECT_NEAR(Arm().rotation, 45.0f, 1e-4f);  // 3.5 s: half way through the fourth loop
}

TEST_F(SkeletonStateTest, JumpingInTimeSkipsTheEventsInBetween) {
    TrackEntry* entry = state.SetAnimation(0, "beat", true);
    // The jump passes the tick at 0.25 without firing it. From 0.5 the first step reaches 0.625,
    // where there is no key, and the second reaches 0.875 and crosses the tock at 0.75.
    entry->SetTrackTime(0.5f);
    Step(0.125f);
    EXPECT_TRUE(recorder.Timed().empty());
    Step(0.25f);
    EXPECT_EQ(recorder.Timed(), (Lines{"event tock"}));
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.875f);
}

// Jumping back or looping again after the end: the keys ahead fire again as they come.
TEST_F(SkeletonStateTest, KeysFireAgainAfterAJumpBackOrOnceAFinishedEntryLoops) {
    TrackEntry* entry = state.SetAnimation(0, "beat", true);
    for (int i = 0; i < 54; ++i) Step(1.0f / 60.0f);  // 0.9 s
    EXPECT_EQ(recorder.Timed(), (Lines{"event tick", "event tock"}));
    // The jump comes at 0.9 s, before the end of the loop, so no complete is heard. The tick at
    // 0.25 has fired once already and must fire again when time passes it anew.
    entry->SetTrackTime(0.0f);
    for (int i = 0; i < 30; ++i) Step(1.0f / 60.0f);  // 0.5 s
    EXPECT_EQ(recorder.Timed(), (Lines{"event tick", "event tock", "event tick"}));

    TrackEntry* once = state.SetAnimation(0, "beat", false);
    for (int i = 0; i < 90; ++i) Step(1.0f / 60.0f);  // past its end
    // Track time ran on to 1.5 s while the entry stood finished. Looping resumes from there, so
    // the tick that would have been at 1.25 is not made up; the next ones are the tock at 1.75,
    // the complete at 2 and the tick at 2.25.
    once->SetLoop(true);
    for (int i = 0; i < 60; ++i) Step(1.0f / 60.0f);  // 2.5 s: into its third play
    // The counts cover the whole test: completes at 1 s and 2 s of the second entry, two ticks
    // from the first entry and two from the second.
    EXPECT_EQ(recorder.Count("complete beat"), 2);
    EXPECT_EQ(recorder.Count("event tick"), 4);
}

TEST_F(SkeletonStateTest, StartInterruptAndEndComeInOrder) {
    TrackEntry* first = state.SetAnimation(0, "beat", true);
    Step(0.1f);
    EXPECT_EQ(recorder.Take(), (Lines{"start beat"}));
    TrackEntry* second = state.SetAnimation(0, "sweep", true);
    // The replaced entry has to be read before the next step. With no mix that step delivers its
    // end, after which the entry may be gone.
    EXPECT_EQ(first->Next(), nullptr);
    Step(0.1f);
    // No mix: the old entry ends at once.
    EXPECT_EQ(recorder.Take(), (Lines{"interrupt beat", "end beat", "start sweep"}));
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    Step(0.1f);
    // Clearing a track ends its entry without an interrupt, because no other entry takes its
    // place.
    EXPECT_EQ(recorder.Take(), (Lines{"end sweep"}));
    (void)second;
}

TEST_F(SkeletonStateTest, AnEntrysListenerHearsItsOwnNoticesFirst) {
    Lines own;
    TrackEntry* entry = state.SetAnimation(0, "once", false);
    // The listener is attached after SetAnimation has returned and still hears the start, so
    // starts are delivered later, during the step. Both listeners append to the same list, which
    // makes their relative order visible.
    entry->SetListener([&](TrackEntry& e, const AnimationNotice& n) { own.push_back("own " + Recorder::Line(e, n)); });
    recorder.then = [&](TrackEntry& e, const AnimationNotice& n) { own.push_back("all " + Recorder::Line(e, n)); };
    // 0.6 s crosses the event and the end of "once", which share the time 0.5; the event must be
    // heard first.
    Step(0.6f);
    state.SetAnimation(0, "beat", true);
    Step(0.1f);
    EXPECT_EQ(own, (Lines{"own start once", "all start once", "own event finish", "all event finish",
                          "own complete once", "all complete once", "own interrupt once", "all interrupt once",
                          "own end once", "all end once", "all start beat"}));
}

TEST_F(SkeletonStateTest, AListenerMaySetTheNextAnimationFromAComplete) {
    state.SetAnimation(0, "once", false);
    recorder.then = [this](TrackEntry& entry, const AnimationNotice& notice) {
        // The name check keeps a later complete of "beat" from restarting it. The new entry is set
        // while notices are still being delivered, so its interrupt, end and start have to queue
        // behind the complete that caused them.
        if (notice.type == AnimationNoticeType::Complete && entry.AnimationName() == "once")
            state.SetAnimation(0, "beat", true);
    };
    Step(0.6f);
    EXPECT_EQ(recorder.Take(), (Lines{"start once", "event finish", "complete once", "interrupt once", "end once",
                                      "start beat"}));
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "beat");
    Step(0.25f);
    EXPECT_EQ(recorder.Take(), (Lines{"event tick"}));
}

TEST_F(SkeletonStateTest, AnEntrysOwnListenerMayReplaceIt) {
    TrackEntry* entry = state.SetAnimation(0, "once", false);
    int completes = 0;
    entry->SetListener([&](TrackEntry&, const AnimationNotice& notice) {
        if (notice.type != AnimationNoticeType::Complete) return;
        ++completes;
        // This replaces the entry while its own listener is still running, so the state must keep
        // the entry and its listener alive until the call returns.
        state.SetAnimation(0, "once", false);  // again, from the start
    });
    for (int i = 0; i < 5; ++i) Step(0.3f);
    // The first entry completed at 0.6 s; the one it started has no listener of its own, so
    // it completes once (at 1.2 s) and stays.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(recorder.Count("complete once"), 2);
    EXPECT_EQ(recorder.Count("start once"), 2);
}

// Expected arm values at one moment of the crossfade, with the time measured from the start of the
// mix.
struct MixCase {
    float after;  // seconds into a 1 s mix
    float rotation, x, y, scale;
};

TEST_F(SkeletonStateTest, MixingCrossfadesTheValuesBothAnimationsKey) {
    ASSERT_TRUE(state.SetMix("low", "high", 1.0f));
    state.SetAnimation(0, "low", true);
    Step(0.1f);
    EXPECT_NEAR(Arm().scaleX, 3.0f, 1e-5f);
    TrackEntry* high = state.SetAnimation(0, "high", true);
    EXPECT_FLOAT_EQ(high->MixDuration(), 1.0f);
    // The entry mixed from must exist before its name is read; with a mix of zero length it would
    // be null.
    ASSERT_TRUE(high->MixingFrom());
    EXPECT_EQ(high->MixingFrom()->AnimationName(), "low");
    // Rotation and move are keyed by both: the average at half way. The scale only "low"
    // keys fades back toward the setup scale 1.
    const MixCase cases[] = {
        {0.0f, 30.0f, 2.0f, -2.0f, 3.0f},
        {0.25f, 45.0f, 2.5f, -1.0f, 2.5f},
        {0.5f, 60.0f, 3.0f, 0.0f, 2.0f},
        {0.75f, 75.0f, 3.5f, 1.0f, 1.5f},
        {1.0f, 90.0f, 4.0f, 2.0f, 1.0f},
        {1.25f, 90.0f, 4.0f, 2.0f, 1.0f},
    };
    float at = 0.0f;
    for (const MixCase& c : cases) {
        // The cases hold absolute times, so each step is the difference from the last one. The
        // first is a step of 0, which shows the old pose unchanged at the start of the mix. At
        // 0.25 the rotation is 30 + 0.25 * (90 - 30) = 45 and the scale is 3 + 0.25 * (1 - 3) =
        // 2.5.
        Step(c.after - at);
        at = c.after;
        EXPECT_NEAR(Arm().rotation, c.rotation, 1e-3f) << c.after;
        EXPECT_NEAR(Arm().x, c.x, 1e-5f) << c.after;
        EXPECT_NEAR(Arm().y, c.y, 1e-5f) << c.after;
        EXPECT_NEAR(Arm().scaleX, c.scale, 1e-5f) << c.after;
    }
    // After the full second the old entry is released, and across all those steps its end and
    // interrupt were reported once each.
    EXPECT_EQ(high->MixingFrom(), nullptr);
    EXPECT_EQ(recorder.Count("end low"), 1);
    EXPECT_EQ(recorder.Count("interrupt low"), 1);
}

TEST_F(SkeletonStateTest, TheDefaultMixAppliesToPairsWithoutTheirOwn) {
    state.SetDefaultMix(0.5f);
    // A pair's own mix wins over the default even when it is 0, so zero here means a hard cut and
    // not "unset".
    state.SetMix("beat", "sweep", 0.0f);
    TrackEntry* beat = state.SetAnimation(0, "beat", true);
    EXPECT_FLOAT_EQ(beat->MixDuration(), 0.0f);  // nothing before it, nothing to mix from
    EXPECT_EQ(beat->MixingFrom(), nullptr);
    Step(0.1f);
    TrackEntry* sweep = state.SetAnimation(0, "sweep", true);
    EXPECT_FLOAT_EQ(sweep->MixDuration(), 0.0f);
    EXPECT_EQ(sweep->MixingFrom(), nullptr);
    Step(0.1f);
    TrackEntry* low = state.SetAnimation(0, "low", true);
    EXPECT_FLOAT_EQ(low->MixDuration(), 0.5f);
    // No mix was set for "sweep" to "low", so the default of 0.5 s applies and the old entry stays
    // on to fade out.
    EXPECT_EQ(low->MixingFrom(), sweep);
    LogCapture log;
    EXPECT_FALSE(state.SetMix("low", "nothing", 1.0f));
    EXPECT_TRUE(log.Contains("no such animation"));
}

TEST_F(SkeletonStateTest, ReplacingAnEntryBeforeItPlaysMixesFromWhatItReplaced) {
    state.SetDefaultMix(1.0f);
    TrackEntry* low = state.SetAnimation(0, "low", true);
    Step(0.5f);
    state.SetAnimation(0, "high", true);
    TrackEntry* sweep = state.SetAnimation(0, "sweep", true);  // same frame
    // "high" was never stepped, so its pose was never shown. Mixing from it would make the arm
    // jump; the fade starts from "low", which is what the bones hold.
    EXPECT_EQ(sweep->MixingFrom(), low);
    Step(0.0f);
    // 0.1 s into a 1 s mix "low" is still fading and has not ended, while the skipped "high" has
    // ended once.
    Step(0.1f);
    EXPECT_EQ(recorder.Count("end high"), 1);
    EXPECT_EQ(recorder.Count("end low"), 0);
}

TEST_F(SkeletonStateTest, TimeScaleZeroFreezesEverything) {
    state.SetDefaultMix(1.0f);
    state.SetAnimation(0, "low", true);
    Step(0.25f);
    TrackEntry* sweep = state.SetAnimation(0, "sweep", true);
    Step(0.25f);
    const float rotation = Arm().rotation;
    // Emptying the recorder here means that the later checks for silence cover only the frozen
    // steps.
    const Lines before = recorder.Take();
    state.SetTimeScale(0.0f);
    // Five seconds at normal speed would finish the mix and several loops, so frozen values here
    // show that both the track and the mix obey the state's scale.
    for (int i = 0; i < 10; ++i) Step(0.5f);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.25f);
    EXPECT_FLOAT_EQ(sweep->MixTime(), 0.25f);
    EXPECT_FLOAT_EQ(Arm().rotation, rotation);
    EXPECT_TRUE(recorder.Take().empty());

    // The same with the entry's own scale.
    state.SetTimeScale(1.0f);
    sweep->SetTimeScale(0.0f);
    // The rotation also depends on the mix, so an unchanged value shows that the fade stands still
    // along with the entry.
    for (int i = 0; i < 10; ++i) Step(0.5f);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.25f);
    EXPECT_FLOAT_EQ(Arm().rotation, rotation);
    EXPECT_TRUE(recorder.Take().empty());

    // Scales multiply.
    sweep->SetTimeScale(2.0f);
    // The product 2 * 0.5 is 1, so a step of 0.5 moves the track from 0.25 to 0.75.
    state.SetTimeScale(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.75f);
    (void)before;
}

TEST_F(SkeletonStateTest, QueuedEntriesStartWhenTheOneBeforeEnds) {
    state.SetAnimation(0, "once", false);
    TrackEntry* beat = state.AddAnimation(0, "beat", true, 0.0f);
    ASSERT_TRUE(beat);
    // A delay of 0 asks for the end of the entry before, and the stored delay is that moment in
    // the earlier entry's track time: 0.5 for "once".
    EXPECT_FLOAT_EQ(beat->Delay(), 0.5f);
    Step(0.25f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "once");
    Step(0.375f);
    ASSERT_EQ(state.GetCurrent(0), beat);
    EXPECT_FLOAT_EQ(beat->TrackTime(), 0.125f);  // the rest of the step
    EXPECT_EQ(recorder.Take(), (Lines{"start once", "event finish", "complete once", "interrupt once", "end once",
                                      "start beat"}));
    // After a loop: at the end of the loop it is in, plus the delay.
    TrackEntry* sweep = state.AddAnimation(0, "sweep", false, 0.5f);
    // "beat" is 0.125 s into its first loop, which ends at 1, and the extra 0.5 makes 1.5. The
    // steps below take it to 1.375, too early, then to 1.625, which leaves 0.125 for the new
    // entry.
    EXPECT_FLOAT_EQ(sweep->Delay(), 1.5f);
    Step(1.25f);
    EXPECT_EQ(state.GetCurrent(0), beat);
    Step(0.25f);
    ASSERT_EQ(state.GetCurrent(0), sweep);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.125f);
    EXPECT_NEAR(Arm().rotation, 11.25f, 1e-3f);
}

TEST_F(SkeletonStateTest, AfterALoopingEntryTheNextWaitsForTheLoopInProgress) {
    state.SetAnimation(0, "beat", true);
    Step(1.25f);
    TrackEntry* sweep = state.AddAnimation(0, "sweep", false, 0.0f);
    // At 1.25 s the loop in progress is the second, which ends at 2. The steps reach 1.875 and
    // then 2.125, and the second loop still reports its complete although the switch falls in the
    // same step.
    EXPECT_FLOAT_EQ(sweep->Delay(), 2.0f);
    Step(0.625f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "beat");
    Step(0.25f);
    ASSERT_EQ(state.GetCurrent(0), sweep);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.125f);
    EXPECT_EQ(recorder.Count("complete beat"), 2);
}

TEST_F(SkeletonStateTest, ANegativeDelayStartsTheNextEarlier) {
    state.SetAnimation(0, "beat", false);
    TrackEntry* sweep = state.AddAnimation(0, "sweep", false, -0.25f);
    // The end at 1 minus 0.25 gives 0.75, so a step of 0.875 starts the next entry 0.125 s in,
    // before "beat" has finished.
    EXPECT_FLOAT_EQ(sweep->Delay(), 0.75f);
    Step(0.875f);
    EXPECT_EQ(state.GetCurrent(0), sweep);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.125f);
}

TEST_F(SkeletonStateTest, AddingToAnEmptyTrackWaitsTheDelay) {
    TrackEntry* sweep = state.AddAnimation(1, "sweep", false, 0.5f);
    ASSERT_TRUE(state.GetCurrent(1));
    // An empty entry holds the track while the delay runs, so the current entry is not null but is
    // not the requested one either.
    EXPECT_TRUE(state.GetCurrent(1)->IsEmptyAnimation());
    Step(0.25f);
    EXPECT_NE(state.GetCurrent(1), sweep);
    Step(0.5f);
    EXPECT_EQ(state.GetCurrent(1), sweep);
    EXPECT_FLOAT_EQ(sweep->TrackTime(), 0.25f);
    EXPECT_NEAR(Arm().rotation, 22.5f, 1e-3f);
    // Without a delay it starts at once.
    TrackEntry* beat = state.AddAnimation(2, "beat", true, 0.0f);
    // With nothing to wait for, the entry is current as soon as the call returns, without a step.
    EXPECT_EQ(state.GetCurrent(2), beat);
}

TEST_F(SkeletonStateTest, SettingAnAnimationDropsTheQueue) {
    state.SetAnimation(0, "once", false);
    state.AddAnimation(0, "beat", true, 0.0f);
    state.AddAnimation(0, "sweep", true, 0.0f);
    state.SetAnimation(0, "low", true);
    Step(2.0f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "low");
    // Queued entries that are dropped still get an end, though they never started. A listener must
    // therefore not expect a start before each end.
    EXPECT_EQ(recorder.Count("end beat"), 1);
    EXPECT_EQ(recorder.Count("end sweep"), 1);
    EXPECT_EQ(recorder.Count("start beat"), 0);
}

TEST_F(SkeletonStateTest, AnEmptyAnimationFadesToTheSetupPoseThenClearsTheTrack) {
    state.SetAnimation(0, "high", true);
    Step(0.1f);
    EXPECT_NEAR(Arm().rotation, 90.0f, 1e-4f);
    // The empty animation keys nothing, so a 1 s mix to it draws the arm toward the setup pose:
    // half way, rotation 90 is 45 and x 4 is 2.
    state.SetEmptyAnimation(0, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(Arm().rotation, 45.0f, 1e-3f);
    EXPECT_NEAR(Arm().x, 2.0f, 1e-5f);
    Step(0.6f);
    // 1.1 s in, the mix is over, and both the faded entry and the empty one have ended, so the
    // track has no current entry.
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NEAR(Arm().rotation, 0.0f, 1e-5f);
    EXPECT_EQ(recorder.Count("end high"), 1);
    EXPECT_EQ(recorder.Count("end <empty>"), 1);
}

TEST_F(SkeletonStateTest, HigherTracksApplyOverLowerOnesByTheirAlpha) {
    state.SetAnimation(0, "low", true);
    TrackEntry* over = state.SetAnimation(1, "high", true);
    over->SetAlpha(0.5f);
    Step(0.1f);
    EXPECT_NEAR(Arm().rotation, 60.0f, 1e-3f);  // half way from 30 to 90
    EXPECT_NEAR(Arm().scaleX, 3.0f, 1e-5f);     // only the lower track keys it
    state.ClearTrack(1);
    Step(0.1f);
    // The lower track writes its pose again at each step, so removing the upper one brings back 30
    // without a reset.
    EXPECT_NEAR(Arm().rotation, 30.0f, 1e-5f);
}

TEST_F(SkeletonStateTest, AttachmentsKeyedByAReplacedAnimationGoBackToSetup) {
    state.SetAnimation(0, "high", true);
    Step(0.1f);
    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName(), "fist");
    state.SetAnimation(0, "beat", true);
    Step(0.1f);
    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName(), "open");
    // An attachment set by code stays while nothing keys it.
    skeleton.SetAttachment("hand", "fist");
    // Falling back to the setup attachment happens once, when the animation that keyed it is
    // replaced. If it were repeated at each step it would undo the choice made by code.
    Step(0.1f);
    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName(), "fist");
}

TEST_F(SkeletonStateTest, EndedEntriesAreFreedOnceTheirEndIsDelivered) {
    state.SetDefaultMix(0.25f);
    const char* names[] = {"beat", "sweep", "low", "high"};
    for (int i = 0; i < 1000; ++i) {
        state.SetAnimation(0, names[i % 4], true);
        if (i % 3 == 0) state.AddAnimation(0, "once", false, 0.0f);
        // A fade of 0.25 s spans about three steps, so few old entries overlap. If nothing were
        // freed, the loop would leave 1334 entries: 1000 set and 334 queued.
        Step(0.1f);
    }
    // The current entry, the ones still fading out under it, and a queued one.
    EXPECT_LE(state.EntryCount(), 5);
    state.ClearTracks();
    Step(0.1f);
    EXPECT_EQ(state.EntryCount(), 0);
}

TEST_F(SkeletonStateTest, UnknownAnimationsAndTracksAreRefused) {
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(log.Contains("no animation \"fly\""));
    EXPECT_EQ(state.AddAnimation(0, "fly", true, 0.0f), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "beat", true), nullptr);
    // Both a negative track and a very large one are refused with null, and asking for the current
    // entry of an unused track is harmless and gives null too.
    EXPECT_EQ(state.SetAnimation(100000, "beat", true), nullptr);
    EXPECT_EQ(state.GetCurrent(5), nullptr);
    Step(0.1f);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(SkeletonStateTest, AppliesOnlyToSkeletonsOfItsOwnData) {
    // The same text parsed a second time makes separate data, so the match is by identity and not
    // by equal content. The refused skeleton keeps its setup pose.
    const auto other = SkeletonLoader::FromText(kStateFigure, "other.json");
    Skeleton stranger(other);
    state.SetAnimation(0, "high", true);
    state.Update(0.1f);
    LogCapture log;
    state.Apply(stranger);
    EXPECT_TRUE(log.Contains("was applied to a skeleton"));
    EXPECT_NEAR(stranger.FindBone("arm")->rotation, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace korvane
