/*
 * Checks how a component's declared fields are filled when a template is instantiated. Panel
 * declares parts, which are paths to objects below it, and plain values with defaults. Tree builds
 * the JSON of a matching object tree, and Make defines it as \"ui/panel\" and returns the Panel of
 * a fresh copy. Settings given for the component in the template override the declared paths and
 * values, and they are resolved before Awake runs. Where a setting cannot be used, the tests
 * expect one log line and an empty part or the default value.
 */
#include "engine/scene_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/world.h"

namespace korvane {
namespace {

// A panel that declares one field of each kind.
class Panel : public ComponentOf<Panel> {
public:
    Part<Text> title{this, "title", "frame/title"};
    PartObject badge{this, "badge", "frame/badge"};
    // The tree has no such object, so this part stays empty; being optional, it does so without a
    // log line.
    PartObject glow{this, "glow", "frame/glow", Need::Optional};
    PartObjects stars{this, "stars", {"star-1", "star-2"}};
    // The default comes first, then the lowest and highest value accepted.
    Field<float> speed{this, "speed", 2.0f, 0.0f, 10.0f};
    Field<std::string> sprite{this, "sprite", "ui/panel"};

    // Taken during Awake, so a test can tell that the title was found by then and not merely by
    // the time it looks.
    std::string titleAtAwake;

protected:
    void Awake() override {
        if (Text* label = title.Get()) titleAtAwake = label->Value();
    }
};

// Takes its argument by value because it adds the type to it. The caption is a second Text for a
// template to point the title at, and the badge has no Text, which makes it the wrong kind for a
// title.
nlohmann::json Tree(nlohmann::json panelFields) {
    panelFields["type"] = "Panel";
    return {{"name", "Panel"},
            {"components", {panelFields}},
            {"children",
             {{{"name", "frame"},
               {"children",
                {{{"name", "title"}, {"components", {{{"type", "Text"}, {"text", "HELLO"}}}}},
                 {{"name", "badge"}},
                 {{"name", "caption"}, {"components", {{{"type", "Text"}, {"text", "CAPTION"}}}}}}}},
              {{"name", "star-1"}},
              {{"name", "star-2"}}}}};
}

class SceneFieldsTest : public ::testing::Test {
protected:
    SceneFieldsTest() {
        // The type names in the JSON are looked up when a copy is made, so both are registered
        // before a test calls Make.
        Templates::RegisterType<Text>("Text");
        Templates::RegisterType<Panel>("Panel");
    }

    // Calling it again redefines the same name, so later copies follow the newest fields. The
    // world owns the copy; the reference is good until its object is destroyed.
    Panel& Make(const nlohmann::json& fields) {
        world.GetTemplates().Define("ui/panel", Tree(fields), "test panel");
        GameObject* copy = world.GetTemplates().Instantiate("ui/panel", nullptr);
        return *copy->GetComponent<Panel>();
    }

    World world;
};

TEST_F(SceneFieldsTest, DefaultsFindTheirPartsBeforeAwakeAndValuesKeepTheirDefaults) {
    LogCapture log;
    Panel& panel = Make(nlohmann::json::object());
    EXPECT_EQ(panel.titleAtAwake, "HELLO");
    EXPECT_EQ(panel.badge.Get(), panel.Object().Find("frame/badge"));
    EXPECT_EQ(panel.stars.size(), 2u);
    EXPECT_EQ(panel.stars[1], panel.Object().Find("star-2"));
    EXPECT_EQ(panel.speed.Get(), 2.0f);
    EXPECT_EQ(panel.sprite.Get(), "ui/panel");
    EXPECT_FALSE(panel.glow) << "optional and absent";
    EXPECT_EQ(log.LineCount(), 0) << log.Text();
}

TEST_F(SceneFieldsTest, TheTemplateMovesPartsAndSetsValues) {
    Panel& panel = Make({{"title", "frame/caption"}, {"stars", {"star-2"}}, {"speed", 4.5}, {"sprite", "ui/gold"}});
    EXPECT_EQ(panel.titleAtAwake, "CAPTION");
    // A list in the template replaces the declared one and is not added to it.
    ASSERT_EQ(panel.stars.size(), 1u);
    EXPECT_EQ(panel.stars[0], panel.Object().Find("star-2"));
    EXPECT_EQ(panel.speed.Get(), 4.5f);
    EXPECT_EQ(panel.sprite.Get(), "ui/gold");
}

TEST_F(SceneFieldsTest, EachCopyFindsThePartsOfItsOwnTree) {
    Panel& first = Make(nlohmann::json::object());
    GameObject* second = world.GetTemplates().Instantiate("ui/panel", nullptr);
    Panel& copy = *second->GetComponent<Panel>();
    EXPECT_EQ(copy.title.Object(), second->Find("frame/title"));
    EXPECT_NE(copy.title.Object(), first.title.Object());
    // Taken before the object is destroyed, to show that such a reference turns empty by itself
    // afterwards.
    const ObjectRef firstBadge = first.badge.Ref();
    first.Object().Destroy();
    world.Step(0.01f);
    EXPECT_TRUE(copy.badge) << "the copy holds nothing of the destroyed first";
    EXPECT_FALSE(firstBadge);
}

TEST_F(SceneFieldsTest, ProblemsAreOneLineEachAndThePartReadsEmpty) {
    // The title is empty in the first three cases, while the last two spoil a value and leave the
    // parts alone.
    const struct {
        const char* name;
        nlohmann::json fields;
        const char* line;  // expected in the log; null: nothing logged
        bool titleFound;
    } cases[] = {
        {"required part missing", {{"title", "frame/nothing"}}, "has no title at frame/nothing", false},
        {"part of the wrong kind", {{"title", "frame/badge"}}, "is not the kind of object title should be", false},
        {"part left out with an empty path", {{"title", ""}}, nullptr, false},
        {"value out of range", {{"speed", 99}}, "speed", true},
        {"value of the wrong type", {{"sprite", 5}}, "sprite", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Panel& panel = Make(c.fields);
        EXPECT_EQ(static_cast<bool>(panel.title), c.titleFound);
        // A speed of 99 is refused outright: it falls back to the default 2 and is not clamped to
        // the limit of 10.
        EXPECT_EQ(panel.speed.Get(), 2.0f);
        EXPECT_EQ(panel.sprite.Get(), "ui/panel");
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Text();
            EXPECT_EQ(log.LineCount(), 1) << log.Text();
        } else {
            EXPECT_EQ(log.LineCount(), 0) << log.Text();
        }
        // Clears the copy away before the next case defines the template anew.
        panel.Object().Destroy();
        world.Step(0.01f);
    }
}

}  // namespace
}  // namespace korvane
