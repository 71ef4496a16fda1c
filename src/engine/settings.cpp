/*
 * Keeps settings as a map from key to text and reads them back by type. FromFile loads the text
 * and passes it to FromText, which stores strings, flags and numbers alike as text. GetBool and
 * GetInt parse that text at each call, so a value of the wrong kind is noticed when it is read,
 * not when it is loaded. Readers share one object, chosen with Use and reached through Current.
 */
#include "engine/settings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace korvane {
namespace {

// Not owned: the object given to Use must stay alive as long as Current may return it.
const Settings* g_current = nullptr;

}  // namespace

Settings Settings::FromText(std::string_view text, std::string_view source) {
    Settings settings;
    const std::string where = "settings " + std::string(source);
    const std::optional<nlohmann::json> parsed = ParseJson(text, where, {}, JsonEcho::Hide);
    if (!parsed) return settings;
    if (!parsed->is_object()) {
        Log::Error(where + " are not one JSON object; the defaults are used");
        return settings;
    }
    for (const auto& [key, value] : parsed->items()) {
        // A number is stored as dump prints it: 30 becomes "30", while 1e3 becomes "1000.0", which
        // GetInt then refuses.
        if (value.is_string())
            settings.values_[key] = value.get<std::string>();
        else if (value.is_boolean())
            settings.values_[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            settings.values_[key] = value.dump();
        else if (!value.is_null())  // null sets nothing; the parser logged a refused number
            Log::Error(where + ": \"" + key + "\" is not a text, number or flag; skipped");
    }
    return settings;
}

Settings Settings::FromFile(const std::filesystem::path& file) {
    const TextFile read = TextFile::Read(file, kMaxFileBytes);
    if (read.text) return FromText(*read.text, file.string());
    if (read.error != TextFileError::Missing)
        Log::Error("settings " + file.string() + " are unreadable or larger than " + std::to_string(kMaxFileBytes >> 10) +
                   " KiB; the defaults are used");
    return {};
}

void Settings::Use(const Settings* settings) { g_current = settings; }

const Settings& Settings::Current() {
    static const Settings empty;
    return g_current ? *g_current : empty;
}

// The pointer leads into the map, so a later Set of the same key changes the text behind it.
const std::string* Settings::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    Log::Error("setting \"" + std::string(key) + "\" is not a flag; " + (fallback ? "true" : "false") + " is used");
    return fallback;
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    long long parsed = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with end at the x, so
    // the end is checked as well. Empty text and numbers too big for long long come back as an
    // error.
    if (error != std::errc() || end != value->data() + value->size()) {
        Log::Error("setting \"" + std::string(key) + "\" is not a whole number; " + std::to_string(fallback) +
                   " is used");
        return fallback;
    }
    return parsed;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

void Settings::Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

}  // namespace korvane
