#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "picture_compare.h"
#include "picture_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KORVANE_TEST_SOURCE_DIR;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The tour plays from start to end, and pictures without clocks or random draws in them
// are the approved ones. After a look change: KORVANE_PICTURES_DIR=DIR, look at the tour
// in DIR/tour and copy the pictures named here over tests/golden/tour/.
TEST(ScreenshotTour, PlaysThroughAndDrawsTheApprovedPictures) {
    const PictureFolder pictures("tour");
    const fs::path out = pictures / "tour";
    const std::string command = "sh " + Quoted(kSource / "tools/tour/run.sh") + " " + Quoted(KORVANE_EXECUTABLE) + " " +
                                Quoted(out) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the tour stopped; see " << (out / "tour.log");
    for (const char* name : {"02-battle-set-up.png", "10-recruit.png", "16-treasure.png", "39-pause.png"}) {
        SCOPED_TRACE(name);
        const auto share = DifferentShare(out / name, kSource / "tests/golden/tour" / name);
        ASSERT_TRUE(share) << "a picture is missing or of another size";
        EXPECT_LT(*share, 0.01);
    }
}

}  // namespace
}  // namespace korvane
