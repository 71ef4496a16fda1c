#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "temp_dir.h"

namespace korvane {

// Where a picture test writes: the folder named by the environment variable
// KORVANE_PICTURES_DIR, to look at the pictures or approve one, else a temporary folder
// that goes with the test.
class PictureFolder {
public:
    explicit PictureFolder(std::string_view tag) {
        if (const char* kept = std::getenv("KORVANE_PICTURES_DIR"); kept && *kept) {
            kept_ = kept;
            std::error_code ignored;  // a folder that cannot be made fails the first write, naming it
            std::filesystem::create_directories(*kept_, ignored);
        } else {
            temp_.emplace(tag);
        }
    }

    std::filesystem::path operator/(const std::filesystem::path& file) const {
        return (kept_ ? *kept_ : temp_->Path()) / file;
    }

private:
    std::optional<std::filesystem::path> kept_;
    std::optional<TempDir> temp_;
};

}  // namespace korvane
