/*
 * Maps level numbers to army file paths. Load rebuilds the table from the content's file names,
 * Level looks an entry up, and SetLevelSourceFile redirects one afterwards; such a change lasts
 * only until the next Load, which clears the table. Readers must be ready for an empty optional,
 * from a gap as well as from a number out of range.
 */
#include "data/level_config.h"

#include "data/game_constant.h"
#include "data/prefs_extension.h"
#include "engine/content.h"
#include "engine/log.h"

namespace korvane {

void LevelConfig::Load(const Content& content) {
    levels_.clear();
    const std::string prefix = std::string(GameConstant::PATH_LEVELS) + std::string(GameConstant::PREFIX_FILE_LEVEL_CONFIG);
    for (const std::string& path : content.List("levels")) {
        if (path.rfind(prefix, 0) != 0) continue;
        int level = -1;
        if (!ParseInt(std::string_view(path).substr(prefix.size()), level) || level < 0 || level > kMaxLevel) {
            Log::Error(std::string(LogMarker::DesignerContent) + " " + content.FileOf(path).string() +
                       ": the name holds no level number 0.." + std::to_string(kMaxLevel) + "; the file is skipped");
            continue;
        }
        // Files may come in any order, and numbers without a file stay empty: files 0 and 3 alone
        // give four entries, with 1 and 2 empty.
        if (static_cast<std::size_t>(level) >= levels_.size()) levels_.resize(static_cast<std::size_t>(level) + 1);
        levels_[static_cast<std::size_t>(level)] = path;
    }
}

const std::optional<std::string>& LevelConfig::Level(int level) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::optional<std::string> none;
    return level >= 0 && level < Count() ? levels_[static_cast<std::size_t>(level)] : none;
}

bool LevelConfig::SetLevelSourceFile(int level, std::string_view fileName, const Content& content) {
    if (level < 0 || level >= Count()) {
        Log::Error(std::string(LogMarker::Designer) + " level " + std::to_string(level) +
                   " is outside the level table (0.." + std::to_string(Count() - 1) + "); its army is not replaced");
        return false;
    }
    const std::string path = std::string(GameConstant::PATH_LEVELS) + std::string(fileName);
    if (!content.Exists(path)) {
        Log::Error(std::string(LogMarker::Designer) + " level " + std::to_string(level) + " should use the army " + path +
                   ", which does not exist; the level falls back to the first army");
        levels_[static_cast<std::size_t>(level)].reset();
        // True although the army is missing: the result only says that the level is in the table.
        return true;
    }
    levels_[static_cast<std::size_t>(level)] = path;
    return true;
}

}  // namespace korvane
