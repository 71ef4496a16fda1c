#include "engine/json_text.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, the whole token.
bool IsJsonNumber(std::string_view token) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && IsDigit(token[i])) ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-') ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.' && (++i, !digits())) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == token.size();
}

// Whether a JSON number token is too large in magnitude for a double. A token too small
// for one reads as 0, as the parser does.
bool Overflows(std::string_view token) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc::result_out_of_range) return false;
    // Out of range one way or the other: the sign of the decimal exponent tells which.
    std::size_t i = token.front() == '-' ? 1 : 0;
    long magnitude = -1;
    bool seen = false;  // a non-zero digit
    for (; i < token.size() && IsDigit(token[i]); ++i) {
        seen = seen || token[i] != '0';
        if (seen) ++magnitude;
    }
    if (i < token.size() && token[i] == '.')
        for (++i; !seen && i < token.size() && token[i] == '0'; ++i) --magnitude;
    while (i < token.size() && IsDigit(token[i])) ++i;
    long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        for (; i < token.size() && IsDigit(token[i]); ++i) exponent = std::min(exponent * 10 + (token[i] - '0'), 1'000'000L);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

// Where a scan stands in the document: the key of each open object or the index in each
// open array, as "unitInfos/0/damage".
class Place {
public:
    void Open(bool object) { levels_.push_back({object, {}, 0}); }
    void Close() {
        if (!levels_.empty()) levels_.pop_back();
    }
    void Key(std::string key) {
        if (!levels_.empty()) levels_.back().key = std::move(key);
    }
    void Next() {
        if (!levels_.empty()) ++levels_.back().index;
    }
    int Depth() const { return static_cast<int>(levels_.size()); }
    std::string Text() const {
        std::string text;
        for (const Level& level : levels_)
            text += (text.empty() ? "" : "/") + (level.object ? level.key : std::to_string(level.index));
        return text.empty() ? "the top" : text;
    }

private:
    struct Level {
        bool object;
        std::string key;
        std::size_t index;
    };
    std::vector<Level> levels_;
};

// Replaces every number token that would overflow with null of the same width, and says
// where in refused. Gives false for a document nested deeper than kMaxJsonDepth. The text
// need not be valid JSON: whatever else is wrong is left for the parser to report.
bool RefuseOverflows(std::string& text, JsonEcho echo, std::vector<std::string>& refused, std::string& why) {
    Place place;
    std::string lastString;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            lastString = text.substr(start, std::min(i, text.size()) - start);
            ++i;
            continue;
        }
        if (c == '-' || IsDigit(c)) {
            const std::size_t start = i;
            while (i < text.size() && (IsDigit(text[i]) || std::string_view("+-.eE").find(text[i]) != std::string_view::npos))
                ++i;
            const std::string_view token(text.data() + start, i - start);
            if (IsJsonNumber(token) && Overflows(token)) {
                const std::string shown = echo == JsonEcho::Quote ? " (" + std::string(token.substr(0, 40)) + ")" : "";
                refused.push_back("the number at " + place.Text() + shown + " is beyond any range; it is left out");
                text.replace(start, token.size(), std::string("null").append(token.size() - 4, ' '));
            }
            continue;
        }
        if (c == '{' || c == '[') {
            place.Open(c == '{');
            if (place.Depth() > kMaxJsonDepth) {
                why = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            place.Close();
        } else if (c == ':') {
            place.Key(lastString);
        } else if (c == ',') {
            place.Next();
        }
        ++i;
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source, std::string_view marker,
                                        JsonEcho echo) {
    const std::string prefix = std::string(marker) + (marker.empty() ? "" : " ") + std::string(source);
    std::string checked(text);
    std::vector<std::string> refused;
    std::string why;
    if (!RefuseOverflows(checked, echo, refused, why)) {
        Log::Error(prefix + " is not read: " + why);
        return std::nullopt;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(checked);
        // Only a document that is used reports the numbers it goes without.
        for (const std::string& line : refused) Log::Error(prefix + ": " + line);
        return parsed;
    } catch (const nlohmann::json::parse_error& error) {
        // The library's reason quotes the text it last read.
        why = echo == JsonEcho::Quote ? error.what() : "at byte " + std::to_string(error.byte);
    } catch (const nlohmann::json::exception& error) {
        why = echo == JsonEcho::Quote ? error.what() : "a value cannot be read";
    }
    Log::Error(prefix + " is not valid JSON: " + why);
    return std::nullopt;
}

}  // namespace korvane
