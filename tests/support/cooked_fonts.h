#pragma once

#include <filesystem>

namespace korvane {

// Makes the fonts the build cooked into its content (content/fonts) part of a test's own
// content folder, for tests that draw text.
void LinkCookedFonts(const std::filesystem::path& contentRoot);

// A content folder holding nothing but those fonts, for the life of the test process.
const std::filesystem::path& FontsOnlyContent();

}  // namespace korvane
