#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_front_end.h"
#include "picture_compare.h"
#include "picture_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KORVANE_TEST_SOURCE_DIR;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The tour played once, at every size, for the tests below.
class ScreenshotTour : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<PictureFolder>("tour");
        const std::string command = "sh " + Quoted(kSource / "tools/tour/run.sh") + " " + Quoted(KORVANE_EXECUTABLE) +
                                    " " + Quoted(Out()) + " > /dev/null";
        played_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { pictures_.reset(); }
    void SetUp() override { ASSERT_TRUE(played_) << "the tour stopped; see the tour.log files in " << Out(); }

    static fs::path Out() { return *pictures_ / "tour"; }

    static std::unique_ptr<PictureFolder> pictures_;
    static bool played_;
};

std::unique_ptr<PictureFolder> ScreenshotTour::pictures_;
bool ScreenshotTour::played_ = false;

// Pictures without clocks or random draws in them are the approved ones. After a look
// change: KORVANE_PICTURES_DIR=DIR, look at the tour in DIR/tour/SIZE and copy the pictures
// named here over tests/golden/tour/SIZE.
TEST_F(ScreenshotTour, DrawsTheApprovedPicturesAtEverySize) {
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
            const auto share = DifferentShare(Out() / size / name, kSource / "tests/golden/tour" / size / name);
            ASSERT_TRUE(share) << "a picture is missing or of another size";
            EXPECT_LT(*share, 0.01);
        }
}

// Beside the canvas on a phone and above and below it on a tablet, every picture of the
// tour shows the scene, never bars of the colour behind it.
TEST_F(ScreenshotTour, NoPictureShowsBarsBesideOrAboveTheCanvas) {
    const struct {
        const char* size;
        PixelArea margins[2];
    } shapes[] = {
        {"1560x720", {{0, 0, 140, 720}, {1420, 0, 140, 720}}},
        {"960x720", {{0, 0, 960, 90}, {0, 630, 960, 90}}},
    };
    const Color clear = ScreenFrontEnd::kClearColor;
    for (const auto& shape : shapes) {
        int checked = 0;
        for (const auto& entry : fs::directory_iterator(Out() / shape.size)) {
            if (entry.path().extension() != ".png") continue;
            ++checked;
            for (const PixelArea& margin : shape.margins) {
                SCOPED_TRACE(entry.path().filename().string() + " at x " + std::to_string(margin.x) + ", y " +
                             std::to_string(margin.y));
                const auto share = ShareOfColour(entry.path(), margin, clear.r, clear.g, clear.b);
                ASSERT_TRUE(share) << "the picture is missing or of another size";
                EXPECT_LT(*share, 0.05);
            }
        }
        EXPECT_GT(checked, 40) << shape.size;
    }
}

}  // namespace
}  // namespace korvane
