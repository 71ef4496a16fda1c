#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace korvane {

// The game's packed content, read by resource path under one root folder:
// "config-chest" is content/config-chest.json, "levels/level-3" content/levels/level-3.json.
class Content {
public:
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // A resource path names a file below the root: relative, no "..", no backslashes.
    static bool IsSafePath(std::string_view resource);
    std::filesystem::path FileOf(std::string_view resource, std::string_view extension = ".json") const;
    bool Exists(std::string_view resource, std::string_view extension = ".json") const;

    // No content file is larger; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // Missing, unreadable or too large files log what and where, and give nothing.
    std::optional<std::string> ReadText(std::string_view resource, std::string_view extension = ".json") const;
    // Parse errors log the file and the reason, and give nothing (see ParseJson).
    std::optional<nlohmann::json> ReadJson(std::string_view resource) const;
    // The same, shared: with KeepParsed on, a file parsed once is handed out again
    // unread, as it was then.
    std::shared_ptr<const nlohmann::json> ReadShared(std::string_view resource) const;
    // For runs that build many worlds from one content (headless batches). Off by
    // default: a window keeps no parsed file it no longer needs. Off drops what is kept.
    void KeepParsed(bool keep);

    // Resource paths below a folder ("levels" -> "levels/level-1", ...), sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json") const;

private:
    std::filesystem::path root_;
    bool keepParsed_ = false;
    mutable std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> parsed_;
};

}  // namespace korvane
