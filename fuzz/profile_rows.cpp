/*
 * Turns text into typed rows, writes the rows into a preference store and reads a key back as a
 * tagged string. Parsing reports no errors: a line it cannot use gives no row and the next is
 * tried. Rows keep their input order when stored, and a key may occur more than once.
 */
#include "profile_rows.h"

#include <charconv>

#include "engine/preference_store.h"

namespace korvane::fuzz {
namespace {

std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Any other backslash, as in "\t" or at the very end of the text, is copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[++i] == 'n' ? '\n' : '\\');
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

std::vector<ProfileRow> ProfileRows(std::string_view input) {
    std::vector<ProfileRow> rows;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        // The last line may lack a line break; npos + 1 would wrap to 0 and the loop would not
        // end.
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.size() < 3 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ') continue;
        const std::string_view rest = line.substr(2);
        const std::size_t space = rest.find(' ');
        ProfileRow row;
        row.key = std::string(rest.substr(0, space));
        // "s name" gives an empty text, while "i name" has no digits and is dropped below.
        const std::string_view value = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        row.number = line[0] == 'i';
        if (row.number) {
            const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), row.integer);
            // The number must fill the whole value, so "12x" and anything beyond 64 bits are
            // dropped.
            if (error != std::errc() || ptr != value.data() + value.size()) continue;
        } else {
            row.text = Unescape(value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Put(const std::vector<ProfileRow>& rows, PreferenceStore& store) {
    for (const ProfileRow& row : rows) {
        if (row.number)
            store.SetInt(row.key, row.integer);
        else
            store.SetString(row.key, row.text);
    }
}

std::string Held(const PreferenceStore& store, std::string_view key) {
    if (!store.HasKey(key)) return "absent";
    // Only a stored number reads the same whatever the fallback.
    const std::int64_t number = store.GetInt(key, 0);
    if (number == store.GetInt(key, 1)) return "i " + std::to_string(number);
    return "s " + store.GetString(key);
}

}  // namespace korvane::fuzz
