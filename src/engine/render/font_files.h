#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane {

struct FontFile {
    std::string path;    // empty: none of the families is installed
    std::string family;  // the family found
};

// The first installed family of a list, bold or regular, through fontconfig.
FontFile FindFontFile(std::initializer_list<std::string_view> families, bool bold);

}  // namespace korvane
