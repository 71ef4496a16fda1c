#pragma once

#include <string>

#include "engine/content.h"

namespace korvane {

// The cooked content beside the game in this build tree, read once.
inline Content& BuiltContent() {
    static Content content(std::string(KORVANE_BINARY_DIR) + "/content");
    return content;
}

}  // namespace korvane
