/*
 * Holds the one ScreenInfo that callers share, built on first use.
 */
#include "engine/screen.h"

namespace korvane {

ScreenInfo& Screen() {
    static ScreenInfo screen;
    return screen;
}

}  // namespace korvane
