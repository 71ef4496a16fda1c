#include "data/prefs_extension.h"

#include <charconv>
#include <limits>

#include "engine/log.h"
#include "engine/preference_store.h"

namespace korvane {
namespace {

PreferenceStore*& CurrentStore() {
    static PreferenceStore* store = nullptr;
    return store;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text = text.substr(at + 1);
    }
    return parts;
}

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end;
}

void PrefsExtension::Use(PreferenceStore* store) { CurrentStore() = store; }

PreferenceStore& PrefsExtension::Store() {
    // Without a store set the profile still works for the run, in memory.
    static PreferenceStore fallback;
    PreferenceStore* store = CurrentStore();
    return store ? *store : fallback;
}

int PrefsExtension::GetInt(std::string_view key, int fallback) {
    const std::int64_t value = Store().GetInt(key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

void PrefsExtension::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

bool PrefsExtension::GetBool(std::string_view key, bool fallback) { return Store().GetInt(key, fallback ? 1 : 0) != 0; }

void PrefsExtension::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::string PrefsExtension::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}

void PrefsExtension::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

std::vector<std::string> PrefsExtension::SplitList(std::string_view text) { return Split(text, ','); }

std::string PrefsExtension::JoinList(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& entry : list) {
        text += entry;
        text += ',';
    }
    if (!list.empty()) text.pop_back();
    return text;
}

std::vector<std::string> PrefsExtension::GetListString(std::string_view key, std::string_view fallback) {
    return SplitList(GetString(key, fallback));
}

void PrefsExtension::SetListString(std::string_view key, const std::vector<std::string>& list) {
    SetString(key, JoinList(list));
}

TextIntMap PrefsExtension::ParseDictionary(std::string_view text, std::string_view source) {
    TextIntMap map;
    if (text.empty()) return map;
    for (const std::string& piece : Split(text, ';')) {
        const auto parts = Split(piece, ':');
        int value = 0;
        if (parts.size() != 2 || !ParseInt(parts[1], value)) {
            Log::Error(std::string(LogMarker::Dev) + " stored \"" + std::string(source) + "\" has a malformed entry \"" +
                       piece + "\"; it is left out");
            continue;
        }
        map.Set(parts[0], value);
    }
    return map;
}

std::string PrefsExtension::JoinDictionary(const TextIntMap& map) {
    std::string text;
    for (const auto& [key, value] : map.Entries()) {
        if (!text.empty()) text += ';';
        text += key + ':' + std::to_string(value);
    }
    return text;
}

TextIntMap PrefsExtension::GetDictionary(std::string_view key, std::string_view fallback) {
    return ParseDictionary(GetString(key, fallback), key);
}

void PrefsExtension::SetDictionary(std::string_view key, const TextIntMap& map) { SetString(key, JoinDictionary(map)); }

}  // namespace korvane
