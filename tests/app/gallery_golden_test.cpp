#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "data/prefs_extension.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "picture_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadRgba(const fs::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// Share of pixels that differ by more than a small amount in any channel.
double DifferentShare(SDL_Surface* a, SDL_Surface* b) {
    int different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(rowA[x + c] - rowB[x + c]) <= 24;
            different += same ? 0 : 1;
        }
    }
    return static_cast<double>(different) / (a->w * a->h);
}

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

    const SurfacePtr approved = LoadRgba(fs::path(KORVANE_TEST_SOURCE_DIR) / "tests/golden/gallery.png");
    const SurfacePtr drawn = LoadRgba(actual);
    ASSERT_NE(approved, nullptr);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->w, approved->w);
    ASSERT_EQ(drawn->h, approved->h);
    EXPECT_LT(DifferentShare(drawn.get(), approved.get()), 0.005)
        << "the gallery differs from tests/golden/gallery.png; set KORVANE_PICTURES_DIR to keep the drawn one";
}

}  // namespace
}  // namespace korvane
