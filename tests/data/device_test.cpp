#include <gtest/gtest.h>

#include "data/device_extensions.h"
#include "data/main_model.h"
#include "engine/screen.h"

namespace korvane {
namespace {

struct ScreenCase {
    int width;
    int height;
    float dpi;
    float diagonal;
    bool tablet;
};

class ScreenShapeTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { saved_ = Screen(); }
    void TearDown() override { Screen() = saved_; }
    ScreenInfo saved_;
};

TEST_P(ScreenShapeTest, DiagonalAndTabletTest) {
    const ScreenCase& c = GetParam();
    Screen().width = c.width;
    Screen().height = c.height;
    Screen().dpi = c.dpi;
    EXPECT_NEAR(DeviceExtensions::DeviceDiagonalSizeInInches(), c.diagonal, 0.01f);
    EXPECT_EQ(MainModel::isTabletScreen(), c.tablet);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShapeTest,
    ::testing::Values(
        // A landscape phone: 2400x1080 at 400 dpi, 6.58 in, wide shape -> tablet by size only.
        ScreenCase{2400, 1080, 400.0f, 6.58f, true},
        // A smaller phone: 2340x1080 at 440 dpi, 5.86 in.
        ScreenCase{2340, 1080, 440.0f, 5.86f, false},
        // 4:3 tablet shape at any size: ratio 0.75.
        ScreenCase{1024, 768, 326.0f, 3.93f, true},
        // Just under the ratio threshold and small.
        ScreenCase{1000, 748, 400.0f, 3.12f, false},
        // Unknown dpi gives no diagonal.
        ScreenCase{1920, 1080, 0.0f, 0.0f, false}));

}  // namespace
}  // namespace korvane
