#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane {

// Stand-in for the remote-configuration service. The published values are a JSON object
// of key -> number, text or boolean in a file (remote-config.json); fetching reads it on a
// worker thread, activation makes the fetched values the active ones. Like the real
// service it hands out every value as text converted on request, and a key that was never
// published reads as its registered default.
class RemoteValues {
public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;

    // A published file larger than this is refused unread (logged).
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    void SetDefaults(const std::vector<std::pair<std::string, Value>>& defaults);

    // Starts reading the published values; with no file there is nothing to fetch.
    void FetchAsync(std::optional<std::filesystem::path> source);
    bool FetchDone() const;
    void WaitForFetch() const;
    // Makes the fetched values active (after a failed fetch the active values stay).
    // Returns whether a fetch succeeded.
    bool Activate();

    std::string GetString(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    // A whole number from low to high; another is logged and reads as the default.
    std::int64_t GetLong(std::string_view key, std::int64_t low, std::int64_t high) const;
    double GetDouble(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    bool Has(std::string_view key) const;

    // Published values from a file's text: key -> value as text. Logs and gives nothing
    // for text that is not one JSON object.
    static std::optional<std::map<std::string, std::string, std::less<>>> Parse(std::string_view text,
                                                                                std::string_view source);

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    const std::string* Find(std::string_view key) const;
    // Logs a value that cannot be read as the asked kind; the default text is used instead.
    std::string DefaultFor(std::string_view key, std::string_view kind) const;

    Values defaults_;
    Values active_;
    std::future<std::optional<Values>> fetching_;
};

}  // namespace korvane
