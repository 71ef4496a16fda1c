/*
 * Checks animation clips, first as data and then in play. Clips are parsed from JSON and evaluated
 * directly through their tracks; the fixture then puts a ClipPlayer on a root object, lets it
 * drive the scale of a child, and steps the world by the fixed tick. Events and completions go
 * into one journal, so their order relative to each other can be compared.
 */
#include "engine/clip_player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/fixed_stepper.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/world.h"
#include "fixed_step.h"

namespace korvane {
namespace {

using testing_support::kDt;

// The clip is handed out as shared and const, the form AddClip is given. Malformed JSON text
// throws from the parser, while unknown names inside valid JSON are reported through the log.
std::shared_ptr<const AnimationClip> Clip(const char* name, const char* json) {
    JsonReader reader(name);
    return std::make_shared<const AnimationClip>(AnimationClip::FromJson(name, nlohmann::json::parse(json), reader));
}

// Time 0.4 lies halfway between the keys at 0.2 and 0.6, hence 20. An ease belongs to the key
// being approached: "Step" on the key at 0.5 keeps the value 1 up to that time, where a linear
// course would already be at 4.92 by 0.49.
TEST(AnimationClip, KeysInterpolateStepAndHold) {
    const auto clip = Clip("c", R"({"duration": 1, "tracks": [
        {"target": "a", "property": "x", "keys": [{"time": 0.2, "value": 10}, {"time": 0.6, "value": 30}]},
        {"target": "a", "property": "y", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 5, "ease": "Step"}]},
        {"target": "a", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]})");
    const struct {
        std::size_t track;
        float time;
        float value;
    } cases[] = {
        {0, 0.0f, 10.0f}, {0, 0.4f, 20.0f}, {0, 0.9f, 30.0f},  // hold before the first and after the last key
        {1, 0.49f, 1.0f}, {1, 0.5f, 5.0f},                    // a step holds until its time
        {2, 0.99f, 1.0f}, {2, 1.0f, 0.0f},                    // "active" is always stepped
    };
    for (const auto& c : cases) EXPECT_NEAR(clip->tracks[c.track].ValueAt(c.time), c.value, 1e-4) << c.track << "@" << c.time;
}

// The two mistakes have different results: a track with an unknown property is dropped, one with
// an unknown ease is kept, which leaves one track. The capture has to exist before the clip is
// parsed, since that is when the messages are written.
TEST(AnimationClip, UnknownPropertiesAndEasesAreLogged) {
    LogCapture log;
    const auto clip = Clip("bad.json", R"({"duration": 1, "tracks": [
        {"target": "a", "property": "wobble", "keys": []},
        {"target": "a", "property": "x", "keys": [{"time": 1, "value": 2, "ease": "Wiggly"}]}]})");
    EXPECT_EQ(clip->tracks.size(), 1u);
    EXPECT_TRUE(log.Contains("wobble"));
    EXPECT_TRUE(log.Contains("Wiggly"));
}

// The "out" clip scales the cover from 0 to 1 in 0.5 s with events at its middle and its end; "in"
// scales it back in 0.2 s and has no events. The target "cover" is a child of the object that
// carries the player.
class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() {
        GameObject& root = world.CreateObject("Screen");
        cover = &root.CreateChild("cover");
        player = &root.AddComponent<ClipPlayer>();
        player->AddClip(Clip("out", R"({"duration": 0.5,
            "tracks": [{"target": "cover", "property": "scale", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
            "events": [{"time": 0.25, "name": "half"}, {"time": 0.5, "name": "covered"}]})"));
        player->AddClip(Clip("in", R"({"duration": 0.2,
            "tracks": [{"target": "cover", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]}]})"));
        // Subscribing here puts the journal ahead of handlers that a test adds later, so an event
        // is recorded before a test reacts to it.
        player->onEvent.Subscribe(subscriptions, [this](const std::string& e) { journal.push_back("event " + e); });
        player->onComplete.Subscribe(subscriptions, [this](const std::string& c) { journal.push_back("done " + c); });
    }
    // At 60 steps per second, 15 steps are 0.25 s of play.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    World world;
    GameObject* cover = nullptr;
    ClipPlayer* player = nullptr;
    Subscriptions subscriptions;
    std::vector<std::string> journal;
};

TEST_F(ClipPlayerTest, PlaysTracksAndRaisesEventsOnceInOrder) {
    ASSERT_TRUE(player->Play("out"));
    EXPECT_FLOAT_EQ(cover->transform.localScale.x, 0.0f) << "the first frame is applied at once";
    Steps(15);
    // One step changes the scale by about 0.033, so the tolerance of 0.02 would not hide a whole
    // step too many or too few.
    EXPECT_NEAR(cover->transform.localScale.x, 0.5f, 0.02f);
    EXPECT_EQ(journal, std::vector<std::string>{"event half"});
    // This goes to 0.75 s, well past the end at 0.5 s: the last key's value has to stay, and
    // nothing may be raised twice. The event at the very end still comes before the completion.
    Steps(30);
    EXPECT_FLOAT_EQ(cover->transform.localScale.x, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"event half", "event covered", "done out"}));
    EXPECT_FALSE(player->IsPlaying());
}

// The player is restarted from inside its own event. "in" starts after about 15 steps and needs 12
// more, so 60 steps are ample for it to finish, and also for "covered" and "done out" to show up
// if the old clip were still running.
TEST_F(ClipPlayerTest, AnEventMayStartAnotherClip) {
    player->onEvent.Subscribe(subscriptions, [this](const std::string& e) {
        if (e == "half") player->Play("in");
    });
    player->Play("out");
    Steps(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"event half", "done in"})) << "the interrupted clip raises nothing more";
    EXPECT_FLOAT_EQ(cover->transform.localScale.x, 0.0f);
}

// A failed Play reports the missing name, returns false and leaves the player idle.
TEST_F(ClipPlayerTest, UnknownClipIsLogged) {
    LogCapture log;
    EXPECT_FALSE(player->Play("sideways"));
    EXPECT_TRUE(log.Contains("sideways"));
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace korvane
