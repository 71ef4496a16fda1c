#include "engine/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace korvane {
namespace {

// A number beyond a double is refused on its own: logged with the file and where it stands,
// read as null, and the rest of the document is kept.
TEST(ParseJson, NumbersBeyondADoubleAreRefusedOneByOne) {
    struct Case {
        std::string text;
        const char* place;  // where the log line says the number stands
        const char* kept;   // a JSON pointer that still reads 7
        const char* refused;
    };
    const Case cases[] = {
        {R"({"LEVEL_UNLOCK_FEATURE_SHOP": 1e999, "b": 7})", "LEVEL_UNLOCK_FEATURE_SHOP", "/b", "/LEVEL_UNLOCK_FEATURE_SHOP"},
        {R"({"a": -1.5E+400, "b": 7})", "a", "/b", "/a"},
        {R"({"unitInfos": [{"damage": 7}, {"damage": 0.0001e999, "x": 1}]})", "unitInfos/1/damage", "/unitInfos/0/damage",
         "/unitInfos/1/damage"},
        {R"([7, 1e309])", "1", "/0", "/1"},
        {"{\"a\": 7, \"big\": 1" + std::string(400, '0') + "}", "big", "/a", "/big"},
        {R"({"k\"ey": 7, "n": {"deep": [1, 2, 9e99999999999999999999]}})", "n/deep/2", "/k\"ey", "/n/deep/2"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto json = ParseJson(c.text, "content/config-unit/archer.json");
        ASSERT_TRUE(json) << c.text << log.Text();
        EXPECT_EQ(json->at(nlohmann::json::json_pointer(c.kept)), 7) << c.text;
        EXPECT_TRUE(json->at(nlohmann::json::json_pointer(c.refused)).is_null()) << c.text;
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("content/config-unit/archer.json")) << log.Text();
        EXPECT_TRUE(log.Contains(std::string("at ") + c.place + " ")) << log.Text();
    }
}

TEST(ParseJson, TinyNumbersAndNumbersInTextsAreLeftAlone) {
    LogCapture log;
    const auto json = ParseJson(R"({"tiny": 1e-999, "text": "1e999", "max": 1.7976931348623157e308, "zero": 0e999})", "t");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->at("tiny"), 0.0);
    EXPECT_EQ(json->at("text"), "1e999");
    EXPECT_EQ(json->at("max"), 1.7976931348623157e308);
    EXPECT_EQ(json->at("zero"), 0.0);
    EXPECT_EQ(log.LineCount(), 0) << log.Text();
}

// Whatever else is wrong still fails to parse, with one line: refusing a number never
// makes a broken document whole.
TEST(ParseJson, BrokenDocumentsGiveNothingWithOneLine) {
    const std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    for (const std::string text : {"{ not json", "[1e999.5]", "[1e999e1]", "[-1e999-]", "[01e999]", "", "[1e999",
                                   "{\"a\": 1e999 2}", deep.c_str()}) {
        LogCapture log;
        EXPECT_FALSE(ParseJson(text, "settings.json")) << text;
        EXPECT_EQ(log.LineCount(), 1) << text << ": " << log.Text();
        EXPECT_TRUE(log.Contains("settings.json")) << log.Text();
    }
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deepest, "t")) << "as deep as allowed";
}

// Settings hold account keys: their log lines never quote the text.
TEST(ParseJson, HiddenDocumentsAreNotQuoted) {
    for (const char* text : {R"({"ads-app-key": "secret-123", "x": secret-456})", R"({"ads-app-key": 9e9999})"}) {
        LogCapture log;
        ParseJson(text, "settings.json", {}, JsonEcho::Hide);
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_FALSE(log.Contains("secret")) << log.Text();
        EXPECT_FALSE(log.Contains("9e9999")) << log.Text();
    }
}

}  // namespace
}  // namespace korvane
