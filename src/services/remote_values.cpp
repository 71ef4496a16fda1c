/*
 * Answers typed lookups from two maps of text: the activated values first, the built-in defaults
 * behind them. FetchAsync reads and parses a file on another thread and leaves the result in
 * fetching_. Lookups do not see it until Activate moves it into active_. The number and boolean
 * getters parse the text at each call, and text they refuse is logged by DefaultFor, which
 * supplies the default's text in its place.
 */
#include "services/remote_values.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace korvane {
namespace {

std::string ToText(const RemoteValues::Value& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            // The stream's default format keeps six significant digits: 0.1234567 becomes
            // "0.123457". A whole value loses its point, so 5.0 becomes "5", which GetLong can
            // read too.
            std::ostringstream out;
            out << v;
            return out.str();
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

bool ParseLong(std::string_view text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The number has to take up the whole text: "12" passes, while "12 " and "1.5" are refused.
    // from_chars also refuses leading spaces and a plus sign.
    return !text.empty() && error == std::errc{} && ptr == end;
}

// from_chars ignores the locale, so the decimal sign is a point on every machine.
bool ParseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    // Empty text counts as false here, whereas the number parsers refuse it. Words are matched
    // exactly, so "True" gives nothing.
    if (text == "false" || text == "0" || text == "no" || text == "off" || text.empty()) return false;
    return std::nullopt;
}

}  // namespace

void RemoteValues::SetDefaults(const std::vector<std::pair<std::string, Value>>& defaults) {
    // Merges into the defaults already set: a key given again takes the new value and the other
    // keys stay.
    for (const auto& [key, value] : defaults) defaults_[key] = ToText(value);
}

std::optional<std::map<std::string, std::string, std::less<>>> RemoteValues::Parse(std::string_view text,
                                                                                   std::string_view source) {
    const std::string where = "remote values " + std::string(source);
    const std::optional<nlohmann::json> parsed = ParseJson(text, where, LogMarker::Designer);
    if (!parsed) return std::nullopt;
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) {
        Log::Error(std::string(LogMarker::Designer) + " remote values " + std::string(source) +
                   " must be one object of key -> value");
        return std::nullopt;
    }
    Values values;
    // A value of the wrong kind costs only its own key; the rest of the object is still used.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number_unsigned())
            values[key] = std::to_string(value.get<std::uint64_t>());
        else if (value.is_number_integer())
            values[key] = std::to_string(value.get<std::int64_t>());
        else if (value.is_number())
            values[key] = ToText(value.get<double>());
        else if (!value.is_null())  // null publishes nothing; the parser logged a refused number
            Log::Error(std::string(LogMarker::Designer) + " remote value " + key + " in " + std::string(source) +
                       " must be a number, text or boolean; it is left out");
    }
    return values;
}

void RemoteValues::FetchAsync(std::optional<std::filesystem::path> source) {
    // The path is captured by copy and no member is touched, so the worker shares no state with
    // this object. Assigning over a fetch that is still running blocks until that one ends, and
    // its result is lost.
    fetching_ = std::async(std::launch::async, [source]() -> std::optional<Values> {
        if (!source) return std::nullopt;
        const TextFile read = TextFile::Read(*source, kMaxFileBytes);
        if (read.error == TextFileError::Missing) return std::nullopt;  // nothing published
        if (!read.text) {
            Log::Error(std::string(LogMarker::Designer) + " remote values " + source->string() +
                       " are unreadable or larger than " + std::to_string(kMaxFileBytes >> 10) + " KiB; not used");
            return std::nullopt;
        }
        return Parse(*read.text, source->string());
    });
}

bool RemoteValues::FetchDone() const {
    // True when no fetch is pending, so a caller that polls does not wait forever before the first
    // FetchAsync or after Activate. The zero wait makes this a poll that does not block.
    return !fetching_.valid() || fetching_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void RemoteValues::WaitForFetch() const {
    if (fetching_.valid()) fetching_.wait();
}

bool RemoteValues::Activate() {
    if (!fetching_.valid()) return false;
    // Blocks until the fetch ends and leaves fetching_ invalid, so a result can be activated once
    // and a second call returns false.
    std::optional<Values> fetched = fetching_.get();
    // A fetch that found nothing usable leaves the values already active in place.
    if (!fetched) return false;
    // Replaces the whole map, not key by key: a key missing from the new values falls back to its
    // default even if it was active before.
    active_ = std::move(*fetched);
    return true;
}

bool RemoteValues::Has(std::string_view key) const { return Find(key) != nullptr; }

// The result points into one of the maps, so it must not be held across Activate or SetDefaults.
const std::string* RemoteValues::Find(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

// Call this only for a key that Find knows, as the result of Find is dereferenced unchecked for
// the log line. The text returned is empty when the key has no default.
std::string RemoteValues::DefaultFor(std::string_view key, std::string_view kind) const {
    Log::Error(std::string(LogMarker::Designer) + " remote value " + std::string(key) + " = \"" + *Find(key) +
               "\" is not " + std::string(kind) + "; using the built-in default");
    const auto it = defaults_.find(key);
    return it == defaults_.end() ? std::string() : it->second;
}

std::string RemoteValues::GetString(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

std::int64_t RemoteValues::GetLong(std::string_view key) const {
    const std::string* text = Find(key);
    std::int64_t value = 0;
    // An unknown key gives 0 with no log line; only text that is present and refused is reported.
    if (!text || ParseLong(*text, value)) return value;
    ParseLong(DefaultFor(key, "a whole number"), value);
    return value;
}

std::int64_t RemoteValues::GetLong(std::string_view key, std::int64_t low, std::int64_t high) const {
    const std::string* text = Find(key);
    std::int64_t value = 0;
    // Both bounds are inclusive. With 1 to 10 allowed, "10" is returned, while "50" parses but is
    // refused and the default is read in its place.
    if (!text || (ParseLong(*text, value) && value >= low && value <= high)) return value;
    ParseLong(DefaultFor(key, "a whole number from " + std::to_string(low) + " to " + std::to_string(high)), value);
    return value;
}

double RemoteValues::GetDouble(std::string_view key) const {
    const std::string* text = Find(key);
    double value = 0.0;
    // Whole-number text parses too, so "3" gives 3.0.
    if (!text || ParseDouble(*text, value)) return value;
    ParseDouble(DefaultFor(key, "a number"), value);
    return value;
}

bool RemoteValues::GetBool(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) return false;
    if (auto value = ParseBool(*text)) return *value;
    // With no default the text is empty, which ParseBool reads as false; value_or covers a default
    // that is itself unreadable.
    return ParseBool(DefaultFor(key, "true or false")).value_or(false);
}

}  // namespace korvane
