/*
 * Checks how PrefsExtension turns lists, integer maps, booleans and integers into stored values
 * and back. The tests that need a store point PrefsExtension at one local to the test, so a value
 * can be written through one and read through the other, and detach it before it is destroyed. The
 * parsing test works on plain text and counts log lines instead.
 */
#include "data/prefs_extension.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/preference_store.h"

namespace korvane {
namespace {

TEST(PrefsExtension, ListFormRoundTrips) {
    const struct {
        std::vector<std::string> list;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"", ""}, ","},
        {{"3", "", "5"}, "3,,5"},
        {{"SwordMan-1", "", "", "Orc-2"}, "SwordMan-1,,,Orc-2"},
    };
    PreferenceStore store;
    PrefsExtension::Use(&store);
    for (const auto& c : cases) {
        PrefsExtension::SetListString("list", c.list);
        EXPECT_EQ(store.GetString("list"), c.text);
        const auto back = PrefsExtension::GetListString("list", "unused");
        // The empty list is the one case here that does not come back equal.
        if (c.list.empty())
            EXPECT_EQ(back, std::vector<std::string>{""}) << "the empty text reads as one empty entry";
        else
            EXPECT_EQ(back, c.list);
    }
    EXPECT_EQ(PrefsExtension::GetListString("absent", "0,1"), (std::vector<std::string>{"0", "1"}));
    PrefsExtension::Use(nullptr);
}

TEST(PrefsExtension, MapFormKeepsInsertionOrder) {
    PreferenceStore store;
    PrefsExtension::Use(&store);
    TextIntMap map;
    map.Set("SwordMan", 3);
    map.Set("Archer", 2);
    // Setting a key again replaces its number but keeps its place, so SwordMan:4 still comes
    // before Archer:2.
    map.Set("SwordMan", 4);
    PrefsExtension::SetDictionary("map", map);
    EXPECT_EQ(store.GetString("map"), "SwordMan:4;Archer:2");
    EXPECT_EQ(PrefsExtension::GetDictionary("map", ""), map);
    EXPECT_TRUE(PrefsExtension::GetDictionary("absent", "").Empty());
    PrefsExtension::SetDictionary("map", TextIntMap{});
    // The fallback "x" tells a stored empty text from an absent key.
    EXPECT_EQ(store.GetString("map", "x"), "");
    PrefsExtension::Use(nullptr);
}

TEST(PrefsExtension, MalformedMapPiecesAreSkipped) {
    LogCapture log;
    const TextIntMap map = PrefsExtension::ParseDictionary("login:1;play;merge:x;spin:2:3;earn-gold:5300", "stats");
    EXPECT_EQ(PrefsExtension::JoinDictionary(map), "login:1;earn-gold:5300");
    // One line for each dropped piece: play has no number, merge has a word for one, and spin has
    // two colons.
    EXPECT_EQ(log.LineCount(), 3);
}

TEST(PrefsExtension, BooleansReadAnyNonZeroAsTrue) {
    PreferenceStore store;
    PrefsExtension::Use(&store);
    store.SetInt("flag", 7);
    EXPECT_TRUE(PrefsExtension::GetBool("flag", false));
    store.SetInt("flag", 0);
    EXPECT_FALSE(PrefsExtension::GetBool("flag", true));
    EXPECT_TRUE(PrefsExtension::GetBool("absent", true));
    store.SetInt("big", 1LL << 40);
    EXPECT_EQ(PrefsExtension::GetInt("big", -1), 2147483647) << "values past 32 bits are clamped, not reset";
    PrefsExtension::Use(nullptr);
}

}  // namespace
}  // namespace korvane
