/*
 * Loads skeletons from JSON and checks both what the loader builds and what it refuses. One test
 * reads a full figure and follows it from bones through slots, skins and events to animations and
 * mixes; a parameterized suite breaks a small figure in one way per case and counts what is left.
 * Load parses the text and hands it to SkeletonLoader::FromJson with a JsonReader, which counts
 * the errors. Indices tie the parts together: slots and bone timelines refer to a bone by its
 * place in the depth-first list, so that order is checked before them.
 */
#include "engine/skeleton/skeleton_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/skeleton/attachment_timeline.h"
#include "engine/skeleton/bone_timeline.h"
#include "engine/skeleton/color_timeline.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton_data.h"

namespace korvane {
namespace {

using nlohmann::json;

// The rotate keys and the events of "wave" are written with the later time first, and "color"
// before "attachment", so the order checks below pass only if loading puts them in order. "hand"
// names no attachment, "fist" is an empty object and "wave" has no duration, so each of them falls
// back to a default.
constexpr const char* kFigure = R"({
  "name": "figure",
  "bones": [
    { "name": "root", "children": [
      { "name": "hip", "pos": [0, 1], "angle": 10, "scale": [2, 3], "length": 0.5, "children": [
        { "name": "leg", "pos": [0.25, -0.5] }
      ] },
      { "name": "arm", "angle": -90 }
    ] }
  ],
  "slots": [
    { "name": "body", "bone": "hip", "attachment": "body", "color": "#ff800080" },
    { "name": "hand", "bone": "arm" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "sprite": "fig/body", "pos": [0.1, 0.2], "angle": 45, "scale": [1, -1], "size": [0.5, 0.75] } },
      "hand": { "fist": { } }
    },
    "red": { "body": { "body": { "sprite": "fig/body-red" } } }
  },
  "events": { "hit": { "int": 3, "float": 0.5, "string": "light" } },
  "animations": {
    "wave": {
      "channels": [
        { "bone": "arm", "rotate": [ { "t": 1, "v": 90, "ease": "stepped" }, { "t": 0, "v": 0, "ease": [0.4, 0, 0.6, 1] } ],
          "translate": [ { "t": 0, "v": [1, 2] } ] },
        { "slot": "body", "color": [ { "t": 0.5, "v": "#00ff00" } ], "attachment": [ { "t": 0.2, "v": null } ] }
      ],
      "events": [ { "t": 0.75, "name": "hit", "string": "heavy" }, { "t": 0.25, "name": "hit", "int": 7 } ]
    },
    "rest": { "duration": 2.5 }
  },
  "mix": { "default": 0.2, "pairs": [ { "from": "wave", "to": "rest", "duration": 0.5 } ] }
})";

// json::parse throws on malformed text, so this takes well-formed JSON only; broken text has to go
// through SkeletonLoader::FromText. The count in errors is overwritten, not added to.
std::shared_ptr<SkeletonData> Load(const std::string& text, int& errors) {
    JsonReader reader("test.json");
    auto data = SkeletonLoader::FromJson(json::parse(text), reader);
    errors = reader.ErrorCount();
    return data;
}

TEST(SkeletonLoadTest, ReadsEveryPartOfAFigure) {
    LogCapture log;
    int errors = 0;
    const auto data = Load(kFigure, errors);
    ASSERT_TRUE(data);
    EXPECT_EQ(errors, 0) << log.Text();
    EXPECT_EQ(data->name, "figure");

    // Depth first: parents before children.
    ASSERT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[0].name, "root");
    EXPECT_EQ(data->bones[1].name, "hip");
    EXPECT_EQ(data->bones[2].name, "leg");
    EXPECT_EQ(data->bones[3].name, "arm");
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[3].parent, 0);
    const BoneData& hip = data->bones[1];
    EXPECT_FLOAT_EQ(hip.x, 0.0f);
    EXPECT_FLOAT_EQ(hip.y, 1.0f);
    EXPECT_FLOAT_EQ(hip.rotation, 10.0f);
    EXPECT_FLOAT_EQ(hip.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(hip.scaleY, 3.0f);
    EXPECT_FLOAT_EQ(hip.length, 0.5f);
    EXPECT_FLOAT_EQ(data->bones[2].x, 0.25f);
    // Bone values are local: "leg" names no scale and gets 1, not the 2 of its parent "hip".
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 1.0f);

    ASSERT_EQ(data->slots.size(), 2u);
    // "body" hangs on "hip", which is bone 1 in the depth-first list.
    EXPECT_EQ(data->slots[0].bone, 1);
    EXPECT_EQ(data->slots[0].attachment, "body");
    EXPECT_FLOAT_EQ(data->slots[0].color.r, 1.0f);
    // "#ff800080" is read as red ff, green 80, blue 00 and alpha 80. Hex 80 is 128, so green and
    // alpha are both 128 / 255, about 0.502.
    EXPECT_NEAR(data->slots[0].color.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(data->slots[0].color.b, 0.0f);
    EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255.0f, 1e-6);
    // "hand" gives neither an attachment nor a color; leaving them out is no error and both keep
    // their defaults.
    EXPECT_EQ(data->slots[1].attachment, "");
    EXPECT_EQ(data->slots[1].color, Rgba{});

    ASSERT_EQ(data->skins.size(), 2u);
    const Skin* skin = data->DefaultSkin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Count(), 2);
    // An attachment is found by slot index and name together; 0 is the slot "body". The cast gives
    // null for another kind of attachment, so it is asserted before the fields are read.
    const auto* body = dynamic_cast<const RegionAttachment*>(skin->Find(0, "body"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sprite, "fig/body");
    EXPECT_FLOAT_EQ(body->x, 0.1f);
    EXPECT_FLOAT_EQ(body->y, 0.2f);
    EXPECT_FLOAT_EQ(body->rotation, 45.0f);
    EXPECT_FLOAT_EQ(body->scaleY, -1.0f);
    EXPECT_FLOAT_EQ(body->width, 0.5f);
    EXPECT_FLOAT_EQ(body->height, 0.75f);
    // A region with no sprite named draws the sprite of its own name, at the sprite's size.
    const auto* fist = dynamic_cast<const RegionAttachment*>(skin->Find(1, "fist"));
    ASSERT_TRUE(fist);
    EXPECT_EQ(fist->sprite, "fist");
    EXPECT_FALSE(fist->HasSize());
    // A skin counts its own entries only: "red" does not take in "fist" from the default skin.
    EXPECT_EQ(data->FindSkin("red")->Count(), 1);
    // Attachment indices are distinct and below the count.
    EXPECT_EQ(data->attachmentCount, 3);
    // The count of 3 runs over both skins: two attachments in the default one and one in "red",
    // although "red" uses the same slot and name for its body.
    EXPECT_NE(body->Index(), fist->Index());

    ASSERT_TRUE(data->FindEvent("hit"));
    EXPECT_EQ(data->FindEvent("hit")->intValue, 3);

    const Animation* wave = data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    // No duration given: the last key's time.
    EXPECT_FLOAT_EQ(wave->Duration(), 1.0f);
    // Two channels with two properties each make four timelines. The event keys are not among them
    // and are reached through Events().
    ASSERT_EQ(wave->Timelines().size(), 4u);
    const auto* rotate = dynamic_cast<const BoneTimeline*>(wave->Timelines()[0].get());
    ASSERT_TRUE(rotate);
    EXPECT_EQ(rotate->Kind(), TimelineKind::Rotate);
    // "arm" is the second child of the root but bone 3, because "leg" under "hip" comes before it
    // in depth-first order.
    EXPECT_EQ(rotate->Target(), 3);
    // Keys are sorted by time.
    ASSERT_EQ(rotate->KeyCount(), 2);
    EXPECT_FLOAT_EQ(rotate->KeyTime(0), 0.0f);
    EXPECT_FLOAT_EQ(rotate->KeyTime(1), 1.0f);
    EXPECT_EQ(wave->Timelines()[1]->Kind(), TimelineKind::Translate);
    // A channel's fields are read in name order: attachment before color.
    EXPECT_EQ(wave->Timelines()[2]->Kind(), TimelineKind::Attachment);
    // nlohmann::json keeps the keys of an object sorted, so the order in which the document writes
    // the two fields is lost on parsing.
    EXPECT_EQ(wave->Timelines()[3]->Kind(), TimelineKind::Color);
    const auto* show = dynamic_cast<const AttachmentTimeline*>(wave->Timelines()[2].get());
    // Two kinds of nothing are told apart here. From the key at 0.2 on, its null value comes back
    // as a pointer to a name, while before the first key there is no name at all and the pointer
    // itself is null.
    ASSERT_TRUE(show && show->NameAt(0.3f));
    EXPECT_EQ(*show->NameAt(0.3f), "");
    EXPECT_EQ(show->NameAt(0.1f), nullptr);

    // Events sorted, payload from the key over the event's defaults.
    const auto& events = wave->Events().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].time, 0.25f);
    // The key at 0.25 sets only "int", so 7 replaces the event's 3 while the string stays "light".
    EXPECT_EQ(events[0].intValue, 7);
    EXPECT_EQ(events[0].stringValue, "light");
    EXPECT_FLOAT_EQ(events[1].time, 0.75f);
    // The key at 0.75 sets only "string", so the event's 3 and 0.5 come through next to "heavy".
    EXPECT_EQ(events[1].intValue, 3);
    EXPECT_FLOAT_EQ(events[1].floatValue, 0.5f);
    EXPECT_EQ(events[1].stringValue, "heavy");
    EXPECT_EQ(events[1].Name(), "hit");

    EXPECT_FLOAT_EQ(data->FindAnimation("rest")->Duration(), 2.5f);
    EXPECT_FLOAT_EQ(data->defaultMix, 0.2f);
    ASSERT_EQ(data->mixes.size(), 1u);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_FLOAT_EQ((data->mixes.at({"wave", "rest"})), 0.5f);
}

// Each section may be left out without an error, and a missing mix means a default mix time of 0.
TEST(SkeletonLoadTest, AnEmptyObjectIsAnEmptySkeleton) {
    int errors = 0;
    const auto data = Load("{}", errors);
    ASSERT_TRUE(data);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(data->bones.empty());
    EXPECT_TRUE(data->animations.empty());
    EXPECT_FLOAT_EQ(data->defaultMix, 0.0f);
}

// The two inputs fail at different stages. An array is valid JSON, so it reaches FromJson and
// counts as one error; the cut-off text fails in parsing, which FromText turns into a null result
// and a log entry with the file's name.
TEST(SkeletonLoadTest, ADocumentThatIsNoObjectOrNoJsonGivesNothing) {
    LogCapture log;
    int errors = 0;
    EXPECT_FALSE(Load("[1, 2]", errors));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(SkeletonLoader::FromText("{ \"bones\": [", "broken.json"));
    EXPECT_TRUE(log.Contains("broken.json")) << log.Text();
}

// One mistake per case on top of a small valid figure: the loader logs it with the file and
// a reason, skips the bad part, and keeps the rest.
struct BadCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* patch;       // JSON merged into the base document
    const char* logged;      // a fragment of the logged reason
    // What is left after loading; timelines and events are those of the animation "go".
    int bones, slots, timelines, events;
};

// Unpatched, this gives 2 bones, 1 slot, 1 timeline and 1 event. A case that expects fewer has
// lost something to its patch.
constexpr const char* kBase = R"({
  "bones": [ { "name": "root", "children": [ { "name": "arm", "pos": [1, 0] } ] } ],
  "slots": [ { "name": "hand", "bone": "arm" } ],
  "events": { "hit": {} },
  "animations": { "go": { "channels": [ { "bone": "arm", "rotate": [ { "t": 0, "v": 5 } ] } ],
                          "events": [ { "t": 0.5, "name": "hit" } ] } }
})";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class SkeletonBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkeletonBadInputTest, IsLoggedAndSkipped) {
    const BadCase& c = GetParam();
    json document = json::parse(kBase);
    // A merge patch joins objects key by key but replaces arrays whole. A patch of "channels"
    // therefore keeps the events of "go", while a patch of "bones" must repeat "arm" if the slot
    // and the channel on it are to survive.
    document.merge_patch(json::parse(c.patch));
    LogCapture log;
    JsonReader reader("figure.json");
    const auto data = SkeletonLoader::FromJson(document, reader);
    ASSERT_TRUE(data);
    // At least one, because a mistake can drag others along: with "bones" given as an object there
    // is no "arm", so the slot and the channel that name it fail too.
    EXPECT_GE(reader.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("figure.json")) << log.Text();
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    EXPECT_EQ(static_cast<int>(data->bones.size()), c.bones);
    EXPECT_EQ(static_cast<int>(data->slots.size()), c.slots);
    const Animation* go = data->FindAnimation("go");
    ASSERT_TRUE(go);
    // A timeline goes when none of its keys is left. "key_before_zero" loses its only key and
    // expects 0; "key_without_time" still has the key at 1 and expects 1.
    EXPECT_EQ(static_cast<int>(go->Timelines().size()), c.timelines);
    EXPECT_EQ(static_cast<int>(go->Events().Events().size()), c.events);
}

// The counts show how far each mistake reaches. A bad field costs only itself, as in
// "unknown_ease", where the key stays; an unknown bone costs the slot or channel that names it.
// "bone_pos_not_a_pair" keeps its root but expects no slot and no timeline, since its patch leaves
// out "arm".
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonBadInputTest,
    ::testing::Values(
        BadCase{"bone_pos_not_a_pair", R"({"bones": [{"name": "root", "pos": [1]}]})", "\"pos\" must be [x, y]", 1, 0, 0, 1},
        BadCase{"bone_angle_a_string", R"({"bones": [{"name": "root", "angle": "ten"}, {"name": "arm"}]})", "\"angle\" has the wrong type", 2, 1, 1, 1},
        BadCase{"bone_without_name", R"({"bones": [{"name": "root", "children": [{"pos": [0, 1]}, {"name": "arm"}]}]})", "a bone has no name", 2, 1, 1, 1},
        BadCase{"bone_named_twice", R"({"bones": [{"name": "root", "children": [{"name": "arm"}, {"name": "arm"}]}]})", "two bones are named \"arm\"", 2, 1, 1, 1},
        BadCase{"bones_not_an_array", R"({"bones": {"name": "root"}})", "\"bones\" must be an array", 0, 0, 0, 1},
        BadCase{"slot_on_unknown_bone", R"({"slots": [{"name": "hand", "bone": "leg"}]})", "unknown bone \"leg\"", 2, 0, 1, 1},
        BadCase{"slot_colour_malformed", R"({"slots": [{"name": "hand", "bone": "arm", "color": "red"}]})", "is not #rrggbb", 2, 1, 1, 1},
        BadCase{"skin_on_unknown_slot", R"({"skins": {"default": {"foot": {"boot": {}}}}})", "unknown slot \"foot\"", 2, 1, 1, 1},
        BadCase{"attachment_of_unknown_type", R"({"skins": {"default": {"hand": {"fist": {"type": "mesh"}}}}})", "unknown type \"mesh\"", 2, 1, 1, 1},
        BadCase{"channel_on_unknown_bone", R"({"animations": {"go": {"channels": [{"bone": "tail", "rotate": [{"t": 0, "v": 1}]}, {"bone": "arm", "rotate": [{"t": 0, "v": 5}]}]}}})", "unknown bone \"tail\"", 2, 1, 1, 1},
        BadCase{"channel_on_unknown_slot", R"({"animations": {"go": {"channels": [{"slot": "eye", "color": [{"t": 0, "v": "#ffffff"}]}, {"bone": "arm", "rotate": [{"t": 0, "v": 5}]}]}}})", "unknown slot \"eye\"", 2, 1, 1, 1},
        BadCase{"channel_with_both_targets", R"({"animations": {"go": {"channels": [{"bone": "arm", "slot": "hand"}]}}})", "either a \"bone\" or a \"slot\"", 2, 1, 0, 1},
        BadCase{"slot_property_on_a_bone", R"({"animations": {"go": {"channels": [{"bone": "arm", "color": [], "rotate": [{"t": 0, "v": 5}]}]}}})", "unknown channel field \"color\"", 2, 1, 1, 1},
        BadCase{"key_without_time", R"({"animations": {"go": {"channels": [{"bone": "arm", "rotate": [{"v": 5}, {"t": 1, "v": 6}]}]}}})", "needs a time", 2, 1, 1, 1},
        BadCase{"key_before_zero", R"({"animations": {"go": {"channels": [{"bone": "arm", "rotate": [{"t": -1, "v": 5}]}]}}})", "below 0", 2, 1, 0, 1},
        BadCase{"key_value_of_wrong_shape", R"({"animations": {"go": {"channels": [{"bone": "arm", "translate": [{"t": 0, "v": 5}]}]}}})", "\"v\" must be [x, y]", 2, 1, 0, 1},
        BadCase{"rotate_value_a_string", R"({"animations": {"go": {"channels": [{"bone": "arm", "rotate": [{"t": 0, "v": "5"}]}]}}})", "a key needs a value", 2, 1, 0, 1},
        BadCase{"unknown_ease", R"({"animations": {"go": {"channels": [{"bone": "arm", "rotate": [{"t": 0, "v": 5, "ease": "bouncy"}]}]}}})", "\"ease\" must be", 2, 1, 1, 1},
        BadCase{"bezier_of_three_numbers", R"({"animations": {"go": {"channels": [{"bone": "arm", "rotate": [{"t": 0, "v": 5, "ease": [0, 0, 1]}]}]}}})", "\"ease\" must be", 2, 1, 1, 1},
        BadCase{"unknown_event", R"({"animations": {"go": {"events": [{"t": 0.1, "name": "miss"}, {"t": 0.2, "name": "hit"}]}}})", "unknown event \"miss\"", 2, 1, 1, 1},
        BadCase{"event_payload_wrong_type", R"({"animations": {"go": {"events": [{"t": 0.1, "name": "hit", "int": "three"}]}}})", "\"int\" has the wrong type", 2, 1, 1, 1},
        BadCase{"negative_duration", R"({"animations": {"go": {"duration": -2}}})", "duration is below 0", 2, 1, 1, 1},
        BadCase{"mix_of_unknown_animation", R"({"mix": {"pairs": [{"from": "go", "to": "stop"}]}})", "unknown animation", 2, 1, 1, 1}),
    [](const ::testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

TEST(SkeletonLoadTest, AWrongTypeKeepsTheDefault) {
    LogCapture log;
    int errors = 0;
    const auto data =
        Load(R"({"bones": [{"name": "root", "pos": [1, 2], "angle": true, "scale": "big", "length": 2}]})", errors);
    ASSERT_TRUE(data);
    // One error for the angle and one for the scale. The fields around them, "pos" and "length",
    // are still read.
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(data->bones.size(), 1u);
    EXPECT_FLOAT_EQ(data->bones[0].x, 1.0f);
    // true does not pass for the number 1.
    EXPECT_FLOAT_EQ(data->bones[0].rotation, 0.0f);
    EXPECT_FLOAT_EQ(data->bones[0].scaleX, 1.0f);
    EXPECT_FLOAT_EQ(data->bones[0].length, 2.0f);
}

}  // namespace
}  // namespace korvane
