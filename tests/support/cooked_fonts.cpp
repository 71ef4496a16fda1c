#include "cooked_fonts.h"

#include <system_error>

#include "temp_dir.h"

namespace korvane {

void LinkCookedFonts(const std::filesystem::path& contentRoot) {
    std::error_code ignored;  // a missing link shows as text not drawn, naming the font file
    std::filesystem::create_directory_symlink(KORVANE_COOKED_FONTS, contentRoot / "fonts", ignored);
}

namespace {

struct FontsOnlyFolder {
    TempDir dir{"fonts-only"};
    FontsOnlyFolder() { LinkCookedFonts(dir.Path()); }
};

}  // namespace

const std::filesystem::path& FontsOnlyContent() {
    static const FontsOnlyFolder folder;
    return folder.dir.Path();
}

}  // namespace korvane
