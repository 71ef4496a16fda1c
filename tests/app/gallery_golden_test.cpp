#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "data/prefs_extension.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "picture_compare.h"
#include "picture_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The gallery drawn by the software back end is the picture we approved
// (tests/golden/gallery.png). After a look change, run this test with
// KORVANE_PICTURES_DIR=<folder>, look at the gallery.png it leaves there and approve it
// by copying it over the golden one.
TEST(GalleryGolden, SoftwareFrameMatchesTheApprovedPicture) {
    const Content content(std::string(KORVANE_BINARY_DIR) + "/content");
    PreferenceStore store;
    PrefsExtension::Use(&store);
    const PictureFolder pictures("gallery");
    const fs::path actual = pictures / "gallery.png";
    {
        World world;
        world.SetContent(const_cast<Content*>(&content));
        WireScenes(world);
        auto screen = ScreenFrontEnd::Offscreen(content, 1280, 720);
        ASSERT_NE(screen, nullptr);
        world.LoadScene("Gallery");
        world.ApplyPendingChanges();
        TestDriver(world).StepSeconds(1.0);
        ASSERT_TRUE(screen->Screenshot(world, actual).ok);
    }
    PrefsExtension::Use(nullptr);

    const auto share = DifferentShare(actual, fs::path(KORVANE_TEST_SOURCE_DIR) / "tests/golden/gallery.png");
    ASSERT_TRUE(share) << "a picture is missing or of another size";
    EXPECT_LT(*share, 0.005)
        << "the gallery differs from tests/golden/gallery.png; set KORVANE_PICTURES_DIR to keep the drawn one";
}

}  // namespace
}  // namespace korvane
