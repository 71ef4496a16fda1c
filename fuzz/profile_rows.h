#pragma once

// The input of the profile harnesses: key/value rows of a preference store, one a line.
//   i KEY NUMBER   a whole number (PreferenceStore::SetInt)
//   s KEY TEXT     a text, the rest of the line; "\n" stands for a line break, "\\" for "\"
// Lines of any other shape are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {
class PreferenceStore;
}

namespace korvane::fuzz {

struct ProfileRow {
    std::string key;
    bool number = false;
    std::int64_t integer = 0;
    std::string text;
};

std::vector<ProfileRow> ProfileRows(std::string_view input);
void Put(const std::vector<ProfileRow>& rows, PreferenceStore& store);

// What the store holds under a key, in a form two stores can be compared by.
std::string Held(const PreferenceStore& store, std::string_view key);

}  // namespace korvane::fuzz
