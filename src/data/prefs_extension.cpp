/*
 * Turns typed profile values into store entries and back. A scalar read goes through Counted,
 * which fetches and tallies the entry, then through a conversion that yields the value or ends in
 * Refuse, which hands back the fallback. Lists and maps are texts built on GetString and
 * SetString, with Split and the Join methods as their format. The chosen store and the tally are
 * shared by the whole process, so Use belongs before the first read.
 */
#include "data/prefs_extension.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/log.h"
#include "engine/preference_store.h"

namespace korvane {
namespace {

// A static inside a function exists from its first use, so other static initialisers can call this
// in whatever order they run.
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

// A plus sign, spaces, trailing characters or a number too large for int make this fail. Use value
// only after true: "12x" writes 12 and still returns false.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end;
}

// The pointer is kept but not owned, so the store must outlive its use here; null goes back to the
// in-memory fallback.
void PrefsExtension::Use(PreferenceStore* store) { CurrentStore() = store; }

PreferenceStore& PrefsExtension::Store() {
    // Without a store set the profile still works for the run, in memory.
    static PreferenceStore fallback;
    PreferenceStore* store = CurrentStore();
    return store ? *store : fallback;
}

namespace {

using Stored = PreferenceStore::Value;

PrefsExtension::Tally& CurrentTally() {
    static PrefsExtension::Tally tally;
    return tally;
}

// Converting a real outside the 64-bit range to an integer is undefined, so both ends are tested
// first. Where long double is no wider than double, hi rounds up to 2^63, which is why the test is
// >= and not >.
std::int64_t Clamp64(long double value) {
    constexpr auto lo = std::numeric_limits<std::int64_t>::min();
    constexpr auto hi = std::numeric_limits<std::int64_t>::max();
    if (value <= static_cast<long double>(lo)) return lo;
    if (value >= static_cast<long double>(hi)) return hi;
    return static_cast<std::int64_t>(value);
}

// A whole number, however it was stored; nothing for anything else.
std::optional<std::int64_t> WholeNumber(const Stored& stored) {
    switch (stored.kind) {
        case Stored::Kind::Integer:
            return stored.integer;
        case Stored::Kind::Real:
            // Infinity and 5.5 are refused here, while 1e30 is whole and is clamped to the largest
            // 64-bit value.
            if (!std::isfinite(stored.real) || std::trunc(stored.real) != stored.real) return std::nullopt;
            return Clamp64(stored.real);
        case Stored::Kind::Text:
        case Stored::Kind::Blob: {
            std::string_view text = stored.text;
            // from_chars accepts a minus but not a plus, so "+5" has to lose its sign first.
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            if (text.empty()) return std::nullopt;
            const char* end = text.data() + text.size();
            std::int64_t whole = 0;
            const auto [ptr, error] = std::from_chars(text.data(), end, whole);
            if (ptr == end && error == std::errc{}) return whole;
            // Too many digits for 64 bits, or written like a real ("5.0", "1e3").
            double real = 0;
            // "1e3" stops the integer parse at the e and becomes 1000 here; a whole number of 25
            // digits overflows that parse, reads as a real and is clamped.
            const auto [realEnd, realError] = std::from_chars(text.data(), end, real);
            if (realEnd != end || (realError != std::errc{} && realError != std::errc::result_out_of_range))
                return std::nullopt;
            if (realError == std::errc::result_out_of_range) real = text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
            if (std::isnan(real) || std::trunc(real) != real) return std::nullopt;
            return Clamp64(real);
        }
        case Stored::Kind::Absent:
            break;
    }
    return std::nullopt;
}

std::string Shown(const Stored& stored) {
    constexpr std::size_t kShown = 40;
    switch (stored.kind) {
        case Stored::Kind::Integer:
            return "the integer " + std::to_string(stored.integer);
        case Stored::Kind::Real:
            return "the real " + std::to_string(stored.real);
        case Stored::Kind::Text:
        case Stored::Kind::Blob: {
            std::string shown = stored.text.substr(0, kShown);
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            return std::string(stored.kind == Stored::Kind::Text ? "the text \"" : "a blob \"") + shown +
                   (stored.text.size() > kShown ? "...\"" : "\"");
        }
        case Stored::Kind::Absent:
            break;
    }
    return "nothing";
}

// Reads the key, counting it; nothing when it is absent.
std::optional<Stored> Counted(std::string_view key) {
    Stored stored = PrefsExtension::Store().Read(key);
    // An absent key is normal, as in a new profile, so it is neither tallied nor logged.
    if (stored.kind == Stored::Kind::Absent) return std::nullopt;
    ++CurrentTally().present;
    return stored;
}

// The common end for unusable values. shownFallback is passed separately because the returned
// fallback may have no text of its own, as with the nullopt from ReadWhole.
template <class T>
T Refuse(std::string_view key, const Stored& stored, std::string_view expected, T fallback, std::string_view shownFallback) {
    ++CurrentTally().refused;
    Log::Error(std::string(LogMarker::Dev) + " stored \"" + std::string(key) + "\" holds " + Shown(stored) + ", not " +
               std::string(expected) + "; read as " + std::string(shownFallback));
    return fallback;
}

// Gives nothing both for an absent key and for a refused value, so GetInt applies its fallback in
// one place; the fallback here serves only the log line.
std::optional<std::int64_t> ReadWhole(std::string_view key, int fallback) {
    const auto stored = Counted(key);
    if (!stored) return std::nullopt;
    if (const auto whole = WholeNumber(*stored)) return whole;
    return Refuse<std::optional<std::int64_t>>(key, *stored, "a whole number", std::nullopt, std::to_string(fallback));
}

}  // namespace

void PrefsExtension::ResetTally() { CurrentTally() = {}; }

PrefsExtension::Tally PrefsExtension::ReadTally() { return CurrentTally(); }

int PrefsExtension::GetInt(std::string_view key, int fallback) {
    return GetInt(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int PrefsExtension::GetInt(std::string_view key, int fallback, int lo, int hi) {
    const auto whole = ReadWhole(key, fallback);
    if (!whole) return fallback;
    if (*whole >= lo && *whole <= hi) return static_cast<int>(*whole);
    // A number out of range is not tallied as refused. With bounds 0 and 10, a stored 50 reads as
    // 10.
    const int clamped = *whole < lo ? lo : hi;
    Log::Error(std::string(LogMarker::Dev) + " stored \"" + std::string(key) + "\" = " + std::to_string(*whole) +
               " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; read as " + std::to_string(clamped));
    return clamped;
}

void PrefsExtension::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

bool PrefsExtension::GetBool(std::string_view key, bool fallback) {
    const auto stored = Counted(key);
    if (!stored) return fallback;
    // Numbers are tried first: 0 is false and any other whole number is true. The two words count
    // only when stored as Text, not as Blob.
    if (const auto whole = WholeNumber(*stored)) return *whole != 0;
    if (stored->kind == Stored::Kind::Text && (stored->text == "true" || stored->text == "false"))
        return stored->text == "true";
    return Refuse(key, *stored, "a flag", fallback, fallback ? "1" : "0");
}

void PrefsExtension::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::string PrefsExtension::GetString(std::string_view key, std::string_view fallback) {
    const auto stored = Counted(key);
    if (!stored) return std::string(fallback);
    switch (stored->kind) {
        case Stored::Kind::Text:
        case Stored::Kind::Blob:
            return stored->text;
        case Stored::Kind::Integer:
            return std::to_string(stored->integer);
        default:
            return Refuse(key, *stored, "a text", std::string(fallback), "\"" + std::string(fallback) + "\"");
    }
}

void PrefsExtension::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

std::vector<std::string> PrefsExtension::SplitList(std::string_view text) { return Split(text, ','); }

std::string PrefsExtension::JoinList(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& entry : list) {
        text += entry;
        text += ',';
    }
    // Drops the comma after the last entry; the guard is needed because pop_back on an empty
    // string is undefined. An empty list and a list of one empty entry both become "", which reads
    // back as the latter. Entries must hold no comma.
    if (!list.empty()) text.pop_back();
    return text;
}

std::vector<std::string> PrefsExtension::GetListString(std::string_view key, std::string_view fallback) {
    return SplitList(GetString(key, fallback));
}

void PrefsExtension::SetListString(std::string_view key, const std::vector<std::string>& list) {
    SetString(key, JoinList(list));
}

TextIntMap PrefsExtension::ParseDictionary(std::string_view text, std::string_view source, int* leftOut) {
    TextIntMap map;
    // Without this, Split would give one empty piece and an empty map would be logged as
    // malformed.
    if (text.empty()) return map;
    for (const std::string& piece : Split(text, ';')) {
        const auto parts = Split(piece, ':');
        int value = 0;
        // Exactly one colon and a full int are needed: "Archer:2" passes, while "a:b:1" and the
        // empty piece after a trailing ";" do not.
        if (parts.size() != 2 || !ParseInt(parts[1], value)) {
            Log::Error(std::string(LogMarker::Dev) + " stored \"" + std::string(source) + "\" has a malformed entry \"" +
                       piece + "\"; it is left out");
            if (leftOut) ++*leftOut;
            continue;
        }
        map.Set(parts[0], value);
    }
    return map;
}

// Keys must hold neither ":" nor ";", or the entry will not read back as written.
std::string PrefsExtension::JoinDictionary(const TextIntMap& map) {
    std::string text;
    for (const auto& [key, value] : map.Entries()) {
        if (!text.empty()) text += ';';
        text += key + ':' + std::to_string(value);
    }
    return text;
}

TextIntMap PrefsExtension::GetDictionary(std::string_view key, std::string_view fallback) {
    // However many pieces are left out, the whole dictionary adds one refusal to the tally.
    int leftOut = 0;
    TextIntMap map = ParseDictionary(GetString(key, fallback), key, &leftOut);
    // A piece left out is lost at the next save, so it counts as a refused value.
    if (leftOut > 0) ++CurrentTally().refused;
    return map;
}

void PrefsExtension::SetDictionary(std::string_view key, const TextIntMap& map) { SetString(key, JoinDictionary(map)); }

}  // namespace korvane
