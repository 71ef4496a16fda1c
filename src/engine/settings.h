#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The run's settings: a JSON object of key -> text, number or flag, read once from
// settings.json in the data folder (or --settings FILE). Account keys and passwords live
// here, never in code; values are never written to the log. A key that is not set reads
// as the fallback its reader passes.
class Settings {
public:
    // Logs and gives empty settings for a text that is not one JSON object; entries that
    // are arrays or objects are logged and skipped.
    static Settings FromText(std::string_view text, std::string_view source);
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // A missing file is no error: the settings are empty. A larger file than
    // kMaxFileBytes is refused unread (logged).
    static Settings FromFile(const std::filesystem::path& file);

    // The settings the game reads; the app and tests set them. Until then: empty.
    static void Use(const Settings* settings);
    static const Settings& Current();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback) const;
    // A value that is not a whole number is logged (by key) and reads as the fallback.
    long long GetInt(std::string_view key, long long fallback) const;
    bool Has(std::string_view key) const;

    void Set(std::string key, std::string value);

private:
    const std::string* Find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace korvane
