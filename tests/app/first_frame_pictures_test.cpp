/*
 * Draws the first frame of several scenes twice, once with just the atlases that drawing it has
 * read and once after reading them all, and compares the two pictures byte by byte. Shot takes
 * each picture by way of a PNG file. The world is not stepped between the two shots, so the
 * atlases are the only thing that changes.
 */
#include <gtest/gtest.h>

#include "game_world.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "app/screen_front_end.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/render/png_reader.h"
#include "temp_dir.h"

namespace korvane {
namespace {

// Atlases are read when a sprite of theirs is first drawn. The first frame of each scene
// must already be the whole picture: drawn again once every atlas is read, it is the same.
class FirstFramePictures : public testing::GameWorld {
protected:
    FirstFramePictures() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    std::vector<std::uint8_t> Shot(ScreenFrontEnd& screen, const char* name) {
        const auto file = dir_ / name;
        EXPECT_TRUE(screen.Screenshot(world_, file).ok);
        std::string why;
        const Picture picture = ReadPng(file, why);
        EXPECT_TRUE(picture) << why;
        if (!picture) return {};
        // The pixels are copied out because the surface belongs to the picture, which ends with
        // this function. The size is pitch times height, so any padding at the end of the rows is
        // included.
        const auto* pixels = static_cast<const std::uint8_t*>(picture.surface->pixels);
        return {pixels, pixels + picture.surface->pitch * picture.surface->h};
    }

    TempDir dir_{"first-frame"};
};

TEST_F(FirstFramePictures, EveryPictureOfAScenesFirstFrameIsThere) {
    world_.SetPosesSkeletons(true);
    MainModel::level = 3;
    const std::string scenes[] = {std::string(GameConstant::SCENE_LOADING), std::string(GameConstant::SCENE_GAME),
                                  std::string(GameConstant::SCENE_HOME), "Gallery"};
    for (const std::string& scene : scenes) {
        // A new screen for each scene starts without the atlases that an earlier scene has read.
        auto screen = ScreenFrontEnd::Offscreen(content_, 640, 360);
        ASSERT_NE(screen, nullptr);
        world_.LoadScene(scene);
        world_.ApplyPendingChanges();
        driver_.StepFrames(1);
        const std::vector<std::uint8_t> first = Shot(*screen, "first.png");
        const int read = screen->GetAssets().SpriteCount();
        screen->GetAssets().LoadAtlases();
        // If the first frame had already read everything, the two shots could not differ and the
        // comparison would prove nothing.
        EXPECT_LT(read, screen->GetAssets().SpriteCount()) << scene << ": only the atlases it draws were read";
        const std::vector<std::uint8_t> all = Shot(*screen, "all.png");
        ASSERT_EQ(first.size(), all.size());
        EXPECT_TRUE(first == all) << scene << ": a picture came too late for the first frame";
    }
}

}  // namespace
}  // namespace korvane
