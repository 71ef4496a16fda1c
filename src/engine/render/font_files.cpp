/*
 * Asks fontconfig for each family in the caller's order and stops at the first one really
 * installed.
 */
#include "engine/render/font_files.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace korvane {
namespace {

std::string MatchFamily(FcConfig* config, std::string_view family, bool bold) {
    const std::string name = std::string(family) + (bold ? ":bold" : ":regular");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return {};
    // Both substitutions must be applied to the pattern before FcFontMatch, which expects them
    // done.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* matched = nullptr;
    FcChar8* path = nullptr;
    // fontconfig always offers something; only the family asked for counts.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(matched), std::string(family).c_str()) == 0)
        file = reinterpret_cast<const char*>(path);
    // The matched strings belong to the match, so the path is copied into file before this frees
    // them.
    FcPatternDestroy(match);
    return file;
}

}  // namespace

FontFile FindFontFile(std::initializer_list<std::string_view> families, bool bold) {
    // A configuration of our own, freed afterwards, leaves no global state behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    // Without a configuration the result is empty, just as when no family is found.
    if (!config) return {};
    FontFile found;
    for (std::string_view family : families) {
        // A miss assigns an empty path, so after the last miss both fields are empty.
        found.path = MatchFamily(config, family, bold);
        if (!found.path.empty()) {
            found.family = family;
            break;
        }
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace korvane
