#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/text_int_map.h"

namespace korvane {

class PreferenceStore;

// The profile's view of the preference store: integers, texts, and the text list
// ("a,,b") and text map ("SwordMan:3;Archer:2") forms.
//
// Reads are lenient where the stored value is unambiguous: an integer stored as the text
// "5" or the real 5.0 reads as 5, text stored as a blob reads as text. A value that means
// nothing for its key is logged, counted and read as the fallback; a number out of range
// is logged and clamped.
class PrefsExtension {
public:
    // The store the profile reads and writes; the app and tests set it.
    static void Use(PreferenceStore* store);
    static PreferenceStore& Store();

    // Stored values read since the last ResetTally, and how many were refused.
    struct Tally {
        int present = 0;
        int refused = 0;
    };
    static void ResetTally();
    static Tally ReadTally();

    static int GetInt(std::string_view key, int fallback);
    // Clamped into lo..hi, with a log line when it was outside.
    static int GetInt(std::string_view key, int fallback, int lo, int hi);
    static void SetInt(std::string_view key, int value);
    static bool GetBool(std::string_view key, bool fallback);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view fallback);
    static void SetString(std::string_view key, std::string_view value);

    // Splits at every ","; empty entries are kept, so "" reads as one empty entry.
    static std::vector<std::string> GetListString(std::string_view key, std::string_view fallback);
    static void SetListString(std::string_view key, const std::vector<std::string>& list);
    // "" reads as the empty map. A piece without ":" or with a value that is not a whole
    // number is logged and skipped.
    static TextIntMap GetDictionary(std::string_view key, std::string_view fallback);
    static void SetDictionary(std::string_view key, const TextIntMap& map);

    static std::vector<std::string> SplitList(std::string_view text);
    static std::string JoinList(const std::vector<std::string>& list);
    // leftOut, if given, counts the malformed pieces.
    static TextIntMap ParseDictionary(std::string_view text, std::string_view source, int* leftOut = nullptr);
    static std::string JoinDictionary(const TextIntMap& map);
};

// Splits text at every separator, keeping empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
// A decimal 32-bit integer filling the whole text.
bool ParseInt(std::string_view text, int& value);

}  // namespace korvane
