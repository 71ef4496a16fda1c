#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_compare.h"
#include "picture_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KORVANE_TEST_SOURCE_DIR;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The tour plays from start to end at every size, and pictures without clocks or random
// draws in them are the approved ones. After a look change: KORVANE_PICTURES_DIR=DIR, look
// at the tour in DIR/tour/SIZE and copy the pictures named here over tests/golden/tour/SIZE.
TEST(ScreenshotTour, PlaysThroughAndDrawsTheApprovedPicturesAtEverySize) {
    const PictureFolder pictures("tour");
    const fs::path out = pictures / "tour";
    const std::string command = "sh " + Quoted(kSource / "tools/tour/run.sh") + " " + Quoted(KORVANE_EXECUTABLE) + " " +
                                Quoted(out) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the tour stopped; see the tour.log files in " << out;
    const struct {
        const char* size;
        std::vector<const char*> names;
    } approved[] = {
        {"1280x720", {"02-battle-set-up.png", "10-recruit.png", "16-treasure.png", "39-pause.png"}},
        // A 19.5:9 phone and a 4:3 tablet: the battle field and the camp fill the screen.
        {"1560x720", {"02-battle-set-up.png", "10-recruit.png"}},
        {"960x720", {"02-battle-set-up.png", "10-recruit.png"}},
    };
    for (const auto& [size, names] : approved)
        for (const char* name : names) {
            SCOPED_TRACE(std::string(size) + "/" + name);
            const auto share = DifferentShare(out / size / name, kSource / "tests/golden/tour" / size / name);
            ASSERT_TRUE(share) << "a picture is missing or of another size";
            EXPECT_LT(*share, 0.01);
        }
}

}  // namespace
}  // namespace korvane
