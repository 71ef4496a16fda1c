/*
 * Checks the path from JSON files on disk to live game objects: content lookup and its limits,
 * field reading with defaults, and the building and copying of templates. The template fixture
 * writes files into a temporary folder, serves them through a content object and asks the world's
 * templates for the result. The recurring rule is that bad input costs only the part it touches: a
 * field keeps its default, a broken file gives null, and a log line names the culprit. Log
 * captures are therefore created before the call whose messages they check.
 */
#include "engine/templates.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/world.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A content folder of its own for each test, removed afterwards.
class ContentDir {
public:
    // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
    // it is flushed and closed at the end of the statement and the file can be read at once.
    // Binary mode keeps the bytes as given.
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const fs::path& Root() const { return dir_.Path(); }

private:
    TempDir dir_{"content"};
};

class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest() : content(dir.Root()) {
        // Component types are found by the name in the JSON, so "Text" must be registered before a
        // template that uses it is loaded.
        Templates::RegisterType<Text>("Text");
        world.SetContent(&content);
    }

    // The order of these members matters: the content is built from the folder's path, and the
    // world holds a pointer to the content, so the world is destroyed first and the folder last.
    ContentDir dir;
    Content content;
    World world;
};

// Sets each placement field to something other than its default, nests a child two levels deep,
// and ends with an empty child that has to be built from defaults alone.
constexpr const char* kReward = R"({
  "name": "ItemReward",
  "tag": "reward",
  "position": [10, -20],
  "scale": [2, 3],
  "rotation": 45,
  "components": [ { "type": "Text", "text": "x100" } ],
  "children": [
    { "name": "Icon", "position": [-40, 0], "active": false },
    { "name": "Glow", "children": [ { "name": "Spark", "components": [ { "type": "Text", "text": "!" } ] } ] },
    {}
  ]
})";

TEST_F(TemplatesTest, BuildsTheObjectTreeFromAContentFile) {
    dir.Write("ui/reward.json", kReward);
    const GameObject* reward = world.GetTemplates().Get("ui/reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Name(), "ItemReward");
    EXPECT_EQ(reward->Tag(), "reward");
    EXPECT_EQ(reward->transform.localPosition, (Vec2{10.0f, -20.0f}));
    EXPECT_EQ(reward->transform.localScale, (Vec2{2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(reward->transform.localRotation, 45.0f);
    ASSERT_NE(reward->GetComponent<Text>(), nullptr);
    EXPECT_EQ(reward->GetComponent<Text>()->Value(), "x100");

    ASSERT_EQ(reward->ChildCount(), 3);
    const GameObject& icon = reward->Child(0);
    EXPECT_EQ(icon.Name(), "Icon");
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_EQ(icon.transform.localPosition, (Vec2{-40.0f, 0.0f}));
    // The file gives the icon no scale, so it gets 1 on both axes and does not inherit the
    // parent's 2 and 3.
    EXPECT_EQ(icon.transform.localScale, (Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(reward->Child(1).ActiveSelf());
    EXPECT_EQ(reward->Child(2).Name(), "GameObject") << "unnamed objects get the default name";
    ASSERT_NE(reward->Find("Glow/Spark"), nullptr);
    EXPECT_EQ(reward->Find("Glow/Spark")->GetComponent<Text>()->Value(), "!");

    // Comparing addresses shows that the second call returns the kept template instead of building
    // another.
    EXPECT_EQ(world.GetTemplates().Get("ui/reward"), reward) << "loaded once";
    // A template is only a pattern to copy from, so a search of the world must not find it.
    EXPECT_EQ(world.Find("ItemReward"), nullptr);
}

TEST_F(TemplatesTest, InstantiatedCopyIsLiveInTheActiveScene) {
    dir.Write("ui/reward.json", kReward);
    GameObject* copy = world.GetTemplates().Instantiate("ui/reward", nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world.Find("ItemReward"), copy);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // The icon is switched off in the file, and the copy keeps that although the object above it
    // is active.
    EXPECT_FALSE(copy->Find("Icon")->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Text>()->Value(), "x100");
    EXPECT_TRUE(copy->GetComponent<Text>()->ActiveAndEnabled());
    EXPECT_EQ(world.FindActiveByName("Spark"), copy->Find("Glow/Spark"));
}

TEST_F(TemplatesTest, UnknownComponentTypeIsLoggedAndTheRestIsBuilt) {
    // One component has an unknown type, one has no type and one is good. The good one comes last,
    // so it is built only if the two failures do not stop the loop.
    dir.Write("ui/odd.json", R"({
      "name": "Odd",
      "components": [ { "type": "Sparkle" }, { "text": "no type" }, { "type": "Text", "text": "kept" } ],
      "children": [ { "name": "Child" } ]
    })");
    LogCapture log;
    const GameObject* odd = world.GetTemplates().Get("ui/odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(log.Contains("unknown component type \"Sparkle\" on \"Odd\"")) << log.Text();
    EXPECT_TRUE(log.Contains("has no \"type\"")) << log.Text();
    EXPECT_TRUE(log.Contains((dir.Root() / "ui/odd.json").string())) << "names the file: " << log.Text();
    ASSERT_NE(odd->GetComponent<Text>(), nullptr);
    EXPECT_EQ(odd->GetComponent<Text>()->Value(), "kept");
    EXPECT_NE(odd->Find("Child"), nullptr);
}

TEST_F(TemplatesTest, FieldsOfTheWrongTypeKeepTheirDefaults) {
    // Each field is wrong in its own way: a string for a flag, three numbers for a pair, an object
    // where an array is needed, and a number among the children. "Fine" follows that number and
    // must survive it.
    dir.Write("ui/bad.json", R"({
      "name": "Bad", "active": "yes", "position": [1, 2, 3], "scale": "big", "rotation": [],
      "components": { "type": "Text" }, "children": [ 7, { "name": "Fine" } ]
    })");
    LogCapture log;
    const GameObject* bad = world.GetTemplates().Get("ui/bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->ActiveSelf());
    EXPECT_EQ(bad->transform.localPosition, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(bad->transform.localScale, (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(bad->transform.localRotation, 0.0f);
    EXPECT_EQ(bad->GetComponent<Text>(), nullptr);
    EXPECT_NE(bad->Find("Fine"), nullptr);
    // The reader goes on after each error, so one load has to report all of these problems.
    for (const char* fragment : {"\"active\"", "\"position\" must hold two numbers", "\"scale\"", "\"rotation\"",
                                 "Bad.components must be an array", "must be an object"})
        EXPECT_TRUE(log.Contains(fragment)) << fragment << " in " << log.Text();
}

TEST_F(TemplatesTest, MalformedFileLogsTheFileAndReasonAndGivesNothing) {
    dir.Write("ui/broken.json", R"({ "name": "Broken", )");
    LogCapture log;
    EXPECT_EQ(world.GetTemplates().Get("ui/broken"), nullptr);
    // Asking for a copy of a broken template gives null as well, so callers have to check the
    // result before using it.
    EXPECT_EQ(world.GetTemplates().Instantiate("ui/broken", nullptr), nullptr);
    EXPECT_TRUE(log.Contains((dir.Root() / "ui/broken.json").string())) << log.Text();
    EXPECT_TRUE(log.Contains("is not valid JSON")) << log.Text();
    EXPECT_TRUE(log.Contains("parse error")) << "the parser's reason: " << log.Text();
    EXPECT_EQ(world.Find("Broken"), nullptr);
}

TEST_F(TemplatesTest, MissingOrUnsafeTemplateGivesNothing) {
    LogCapture log;
    EXPECT_EQ(world.GetTemplates().Get("ui/missing"), nullptr);
    EXPECT_TRUE(log.Contains("missing or unreadable")) << log.Text();
    EXPECT_EQ(world.GetTemplates().Get("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("refused content path \"../outside\"")) << log.Text();
}

// Records what it knew when it woke.
class Badge : public ComponentOf<Badge> {
public:
    // Fills the component from its JSON node while the object is being built, before Awake runs.
    void Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, "text", text); }
    // Takes a snapshot of the field and of the child lookup, so the test can tell what was already
    // in place at this moment from what arrived later.
    void Awake() override {
        seenText = text;
        sawChild = Object().Find("Icon") != nullptr;
    }
    std::string text;
    std::string seenText;
    bool sawChild = false;
};

TEST_F(TemplatesTest, BuildUnderALiveObjectWakesAfterFieldsAndChildren) {
    Templates::RegisterType<Badge>("Badge");
    GameObject& hud = world.CreateObject("Hud");
    JsonReader reader("inline");
    // The parent is live, so a component could wake as soon as it is attached. Building has to
    // hold that back until the fields are read and the children exist; otherwise the snapshot
    // would show an empty text and no icon.
    GameObject& built = Templates::Build(
        nlohmann::json::parse(R"({"name": "Badge", "components": [{"type": "Badge", "text": "new"}],
                                  "children": [{"name": "Icon"}]})"),
        hud, reader);
    EXPECT_EQ(built.Parent(), &hud);
    Badge* badge = built.GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveAndEnabled());
    EXPECT_EQ(badge->seenText, "new");
    EXPECT_TRUE(badge->sawChild);
    EXPECT_FALSE(reader.HadErrors());
}

TEST(ContentPath, IsSafePathAcceptsOnlyPathsInsideTheRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // The check looks at the path's text and not at where it would lead: "a/.." and "./a" stay
    // inside the root and are still refused, as is a backslash.
    const Case cases[] = {
        {"config-chest", true}, {"levels/level-3", true}, {"a/b/c", true},
        {"../x", false},        {"/etc/passwd", false},   {"a/../../b", false},
        {"a\\b", false},        {"a/..", false},          {"./a", false},
        {"", false},            {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Content::IsSafePath(c.path), c.safe) << c.path;
    // The explicit length keeps the zero byte in the view. Passed as a plain C string it would end
    // after "a" and look like a good path.
    EXPECT_FALSE(Content::IsSafePath(std::string_view("a\0b", 3)));
}

TEST(ContentFiles, ReadsListsAndChecksFiles) {
    ContentDir dir;
    dir.Write("levels/level-2.json", "{}");
    dir.Write("levels/level-1.json", "[1, 2]");
    dir.Write("levels/notes.txt", "hi");
    dir.Write("secret.json", "{}");
    // The root is the subfolder, so "../secret" names a file that does exist and is refused
    // because of its path alone.
    const Content content(dir.Root() / "levels");
    EXPECT_TRUE(content.Exists("level-1"));
    EXPECT_FALSE(content.Exists("../secret"));
    EXPECT_TRUE(content.Exists("notes", ".txt"));
    EXPECT_EQ(content.ReadText("notes", ".txt"), "hi");
    const auto parsed = content.ReadJson("level-1");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, nlohmann::json::parse("[1, 2]"));

    const Content top(dir.Root());
    // The names come back sorted although level-2 was written first, with the folder in front and
    // the extension removed, so they can be passed straight back to the reading calls. The text
    // file is left out.
    EXPECT_EQ(top.List("levels"), (std::vector<std::string>{"levels/level-1", "levels/level-2"}));
    EXPECT_TRUE(top.List("../").empty());
    EXPECT_TRUE(top.List("nowhere").empty());
}

// Kept files are parsed once and handed out as they were; a file that failed is tried
// again, and turning keeping off drops what was kept.
TEST(ContentFiles, KeptFilesAreParsedOnce) {
    ContentDir dir;
    dir.Write("a.json", "[1]");
    LogCapture log;
    for (const bool keep : {false, true}) {
        Content content(dir.Root());
        content.KeepParsed(keep);
        // The previous pass left "[2]" in the file, so it is reset before the first read.
        dir.Write("a.json", "[1]");
        const auto first = content.ReadShared("a");
        dir.Write("a.json", "[2]");
        const auto second = content.ReadShared("a");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(*first, nlohmann::json::parse("[1]"));
        EXPECT_EQ(*second, nlohmann::json::parse(keep ? "[1]" : "[2]")) << keep;
        // With keeping on, both reads share one parsed document; with it off, each read parses the
        // file anew.
        EXPECT_EQ(first == second, keep);
        // ReadJson goes to the disk in both modes, so it sees the new text even while a kept copy
        // says otherwise.
        EXPECT_EQ(*content.ReadJson("a"), nlohmann::json::parse("[2]"));

        // The first pass leaves this file behind, and the second needs it absent again. Removing a
        // file that is not there is no error.
        fs::remove(dir.Root() / "late.json");
        EXPECT_FALSE(content.ReadShared("late"));
        dir.Write("late.json", "[3]");
        // The failed read above must not be remembered, or a file that appears later would stay
        // missing with keeping on.
        ASSERT_TRUE(content.ReadShared("late"));
        EXPECT_EQ(*content.ReadShared("late"), nlohmann::json::parse("[3]"));
    }
    // One line for the absent file in each of the two passes; the other reads are silent.
    EXPECT_EQ(log.LineCount(), 2) << log.Text();

    Content content(dir.Root());
    content.KeepParsed(true);
    dir.Write("a.json", "[4]");
    ASSERT_TRUE(content.ReadShared("a"));
    content.KeepParsed(false);
    dir.Write("a.json", "[5]");
    // A copy kept from before would still say "[4]".
    EXPECT_EQ(*content.ReadShared("a"), nlohmann::json::parse("[5]"));
}

// No file sizes an allocation: a file beyond its reader's limit is refused unread, with a
// line naming it; one at the limit is read.
TEST(ContentFiles, FilesBeyondTheirLimitAreRefusedUnread) {
    ContentDir dir;
    dir.Write("big.json", "[1]");
    dir.Write("settings.json", R"({"ads-fill": "fail"})");
    fs::resize_file(dir.Root() / "big.json", Content::kMaxFileBytes + 1);  // sparse: nothing is written
    fs::resize_file(dir.Root() / "settings.json", Settings::kMaxFileBytes + 1);
    LogCapture log;
    const Content content(dir.Root());
    EXPECT_FALSE(content.ReadJson("big"));
    // The file starts with a valid setting, so finding the key would mean that the oversized file
    // had been read.
    EXPECT_FALSE(Settings::FromFile(dir.Root() / "settings.json").Has("ads-fill"));
    EXPECT_EQ(log.LineCount(), 2) << log.Text();
    EXPECT_TRUE(log.Contains("big.json")) << log.Text();
    EXPECT_TRUE(log.Contains("settings.json")) << log.Text();

    dir.Write("edge.txt", "x");
    fs::resize_file(dir.Root() / "edge.txt", Content::kMaxFileBytes);
    // The limit is inclusive: a file of exactly this size is read in full, and one more byte is
    // refused.
    EXPECT_EQ(content.ReadText("edge", ".txt")->size(), Content::kMaxFileBytes);
}

// No default is zero, false or empty, so a field that was wrongly cleared can be told from one
// left alone.
struct Record {
    int count = 5;
    float speed = 1.5f;
    bool on = true;
    std::string name = "default";
};

void ReadRecord(const nlohmann::json& node, JsonReader& reader, Record& r) {
    reader.Read(node, "count", r.count);
    reader.Read(node, "speed", r.speed);
    reader.Read(node, "on", r.on);
    reader.Read(node, "name", r.name);
}

TEST(JsonReader, MissingFieldsKeepDefaultsQuietly) {
    LogCapture log;
    JsonReader reader("records.json");
    Record r;
    // A null counts as a missing field and an unknown key is ignored; neither is an error.
    ReadRecord(nlohmann::json::parse(R"({"count": 9, "other": 1, "name": null})"), reader, r);
    EXPECT_EQ(r.count, 9);
    EXPECT_FLOAT_EQ(r.speed, 1.5f);
    EXPECT_TRUE(r.on);
    EXPECT_EQ(r.name, "default");
    EXPECT_FALSE(reader.HadErrors());
    EXPECT_EQ(log.LineCount(), 0);
}

TEST(JsonReader, WrongTypeLogsOnceWithFileAndFieldAndKeepsTheDefault) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Near misses matter most here: the string "7" is not parsed as a number, true is not taken
    // for 1, and 1 is not taken for true.
    const Case cases[] = {
        {R"({"count": "7"})", "count"}, {R"({"count": [1]})", "count"}, {R"({"count": true})", "count"},
        {R"({"speed": "fast"})", "speed"}, {R"({"speed": false})", "speed"}, {R"({"on": 1})", "on"},
        {R"({"on": "true"})", "on"},    {R"({"name": 3})", "name"},      {R"({"name": {}})", "name"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        JsonReader reader("content/records.json");
        Record r;
        ReadRecord(nlohmann::json::parse(c.json), reader, r);
        EXPECT_EQ(r.count, 5) << c.json;
        EXPECT_FLOAT_EQ(r.speed, 1.5f) << c.json;
        EXPECT_TRUE(r.on) << c.json;
        EXPECT_EQ(r.name, "default") << c.json;
        // The three fields absent from each document are silent, so the one error belongs to the
        // wrong one.
        EXPECT_EQ(reader.ErrorCount(), 1) << c.json;
        EXPECT_EQ(log.LineCount(), 1) << c.json << ": " << log.Text();
        EXPECT_TRUE(log.Contains("content/records.json")) << log.Text();
        EXPECT_TRUE(log.Contains("\"" + std::string(c.field) + "\"")) << log.Text();
    }
}

// A number the field cannot hold is refused like a wrong type, never cast into it.
TEST(JsonReader, NumbersOutsideTheFieldsRangeAreRefused) {
    struct Fields {
        int count = 5;
        float speed = 1.5f;
        unsigned stock = 3;
        std::int16_t group = -1;
        std::vector<float> point{1.0f, 2.0f};
        std::vector<int> levels{1};
    };
    const auto read = [](const nlohmann::json& node, JsonReader& reader, Fields& f) {
        reader.Read(node, "count", f.count);
        reader.Read(node, "speed", f.speed);
        reader.Read(node, "stock", f.stock);
        reader.Read(node, "group", f.group);
        reader.Read(node, "point", f.point);
        reader.Read(node, "levels", f.levels);
    };
    // Each document has a single bad field, often just past a limit: 2147483648 is one more than
    // an int holds, 4294967296 one more than an unsigned, and 40000 is above the 32767 of a 16-bit
    // integer. 3.5 is refused instead of being cut to 3.
    const char* refused[] = {
        R"({"count": 1e300})",      R"({"count": 3.5})",          R"({"count": 2147483648})",
        R"({"count": -2147483649})", R"({"count": 2147483648.0})", R"({"speed": 1e300})",
        R"({"speed": -3.5e38})",    R"({"stock": -1})",           R"({"stock": 4294967296})",
        R"({"stock": -0.5})",       R"({"group": 40000})",        R"({"point": [1, 1e300]})",
        R"({"point": [true, 2]})",  R"({"levels": [1, 2.5]})",    R"({"levels": [18446744073709551615]})",
    };
    for (const char* text : refused) {
        LogCapture log;
        JsonReader reader("content/records.json");
        Fields f;
        read(nlohmann::json::parse(text), reader, f);
        EXPECT_EQ(f.count, 5) << text;
        EXPECT_FLOAT_EQ(f.speed, 1.5f) << text;
        EXPECT_EQ(f.stock, 3u) << text;
        EXPECT_EQ(f.group, -1) << text;
        // One bad element refuses the whole list. For [1, 1e300] the old values stay, without the
        // good first element being written over them.
        EXPECT_EQ(f.point, (std::vector<float>{1.0f, 2.0f})) << text;
        EXPECT_EQ(f.levels, std::vector<int>{1}) << text;
        EXPECT_EQ(log.LineCount(), 1) << text << ": " << log.Text();
        EXPECT_TRUE(log.Contains("content/records.json")) << log.Text();
    }
    // Not a number and infinity come only from documents built in code; refused all the same.
    for (const double odd : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        LogCapture log;
        JsonReader reader("built");
        Fields f;
        read(nlohmann::json{{"speed", odd}, {"count", odd}, {"point", {odd, 1.0}}}, reader, f);
        EXPECT_FLOAT_EQ(f.speed, 1.5f);
        EXPECT_EQ(f.count, 5);
        EXPECT_EQ(f.point, (std::vector<float>{1.0f, 2.0f}));
        EXPECT_EQ(reader.ErrorCount(), 3);
    }
    LogCapture log;
    JsonReader reader("content/records.json");
    Fields f;
    // Values at or near the edge of each type, to show that the checks do not refuse too much. 3.0
    // is accepted for an int because nothing is lost.
    read(nlohmann::json::parse(R"({"count": -2147483648, "speed": 3.4e38, "stock": 4294967295, "group": -32768,
                                   "point": [0.25, -1e30], "levels": [3.0, 4]})"),
         reader, f);
    EXPECT_EQ(log.LineCount(), 0) << "the ends of each range still fit: " << log.Text();
    // Written as a subtraction because 2147483648 does not fit an int, so its negated literal
    // would have a wider type.
    EXPECT_EQ(f.count, -2147483647 - 1);
    EXPECT_EQ(f.stock, 4294967295u);
    EXPECT_EQ(f.group, -32768);
    EXPECT_EQ(f.levels, (std::vector<int>{3, 4})) << "a whole number written with a point is still whole";
}

TEST(JsonReader, OneBadFieldDoesNotLoseTheOthers) {
    LogCapture log;
    JsonReader reader("r.json");
    Record r;
    // The bad field is read first, so the other three show that reading goes on after an error.
    // The whole number 4 is accepted for a float field.
    ReadRecord(nlohmann::json::parse(R"({"count": "x", "speed": 4, "on": false, "name": "Ann"})"), reader, r);
    EXPECT_EQ(r.count, 5);
    EXPECT_FLOAT_EQ(r.speed, 4.0f);
    EXPECT_FALSE(r.on);
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(reader.ErrorCount(), 1);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// A node naming another template is a copy of it, with the node's own name, placement and
// children on top; a template that names itself is refused instead of recursing.
TEST_F(TemplatesTest, NodesCopyOtherTemplatesWithTheirOwnPlacement) {
    dir.Write("parts/coin.json", R"({"name": "Coin", "scale": [2, 2], "components": [{"type": "Text", "text": "$"}]})");
    // The first node overrides the name and position and inherits the scale and text. The second
    // gives no name, so it stays "Coin" and gains a child. The third names a file that does not
    // exist.
    dir.Write("purse.json", R"({"name": "Purse", "children": [
        {"template": "parts/coin", "name": "left", "position": [-1, 0]},
        {"template": "parts/coin", "position": [1, 0], "children": [{"name": "shine"}]},
        {"template": "parts/missing", "name": "ghost"}]})");
    dir.Write("loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    LogCapture log;
    const GameObject* purse = world.GetTemplates().Get("purse");
    ASSERT_TRUE(purse);
    // The missing template is logged, but its node is still built as a plain object with its own
    // name, so the child count and order do not shift.
    ASSERT_EQ(purse->ChildCount(), 3);
    const GameObject& left = purse->Child(0);
    EXPECT_EQ(left.Name(), "left");
    EXPECT_EQ(left.transform.localPosition, (Vec2{-1, 0}));
    EXPECT_EQ(left.transform.localScale, (Vec2{2, 2}));
    ASSERT_TRUE(left.GetComponent<Text>());
    EXPECT_EQ(left.GetComponent<Text>()->Value(), "$");
    EXPECT_EQ(purse->Child(1).Name(), "Coin");
    EXPECT_TRUE(purse->Child(1).Find("shine"));
    EXPECT_EQ(purse->Child(2).Name(), "ghost");
    EXPECT_TRUE(log.Contains("parts/missing"));

    const GameObject* loop = world.GetTemplates().Get("loop");
    // Only the inner reference is refused; the outer object is still returned.
    ASSERT_TRUE(loop);
    EXPECT_TRUE(log.Contains("contains itself"));
}

TEST_F(TemplatesTest, ATemplateCanBeDefinedFromJsonInCode) {
    const auto tree = nlohmann::json::parse(R"({"name": "Army", "components": [{"type": "Text", "text": "ready"}]})");
    // No file is written for this path, so the copy below can come only from the tree defined
    // here, under the same name that a file would have.
    world.GetTemplates().Define("levels/level-0", tree, "test army");
    GameObject* copy = world.GetTemplates().Instantiate("levels/level-0", nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Army");
    ASSERT_TRUE(copy->GetComponent<Text>());
    EXPECT_EQ(copy->GetComponent<Text>()->Value(), "ready");
}

}  // namespace
}  // namespace korvane
