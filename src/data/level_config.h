#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class Content;

// The level table: for each level (the index), the content path of its enemy army.
// An entry is empty when its army is missing; the battle then falls back to level 0's.
class LevelConfig {
public:
    // Level files are numbered 0 .. kMaxLevel (the game ships 120); a file numbered
    // beyond is skipped (logged), so a stray name never sizes the table.
    static constexpr int kMaxLevel = 10000;

    // Fills the table from the "levels/level-N" files of the content.
    void Load(const Content& content);

    int Count() const { return static_cast<int>(levels_.size()); }
    const std::optional<std::string>& Level(int level) const;
    // Makes level use the army at "levels/" + fileName for the rest of the run. False
    // (logged) for a level outside the table; a missing army empties the entry.
    bool SetLevelSourceFile(int level, std::string_view fileName, const Content& content);

private:
    std::vector<std::optional<std::string>> levels_;
};

}  // namespace korvane
