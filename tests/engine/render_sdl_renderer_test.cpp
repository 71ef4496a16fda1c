/*
 * Draws small frames with SdlRenderer and reads single pixels back to check placing, tinting,
 * blending, clipping, turning and saving. The offscreen tests share a fixture with a 64 x 64
 * renderer: they draw between BeginFrame and EndFrame, then At captures the finished frame. A
 * window renderer is tested apart, because its frames can be read back only when KeepNextFrame was
 * called beforehand. NullRenderer is checked last for the texture sizes it keeps and the saving it
 * refuses.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/null_renderer.h"
#include "engine/render/png_reader.h"
#include "temp_dir.h"

namespace korvane {
namespace {

SurfacePtr Solid(int w, int h, Color color) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // SDL_FillRect writes the pixels without blending, so a colour's alpha lands in the surface as
    // given.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    return surface;
}

// Needs a surface of 4 bytes per pixel and a point inside it, as neither is checked. Rows are
// found by pitch, which may exceed the width: with a pitch of 256, pixel (4, 2) starts at byte 2 x
// 256 + 4 x 4 = 528.
Color PixelOf(SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Color c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The tolerance, per channel, leaves room for rounding when colours are scaled and blended.
void ExpectNear(Color actual, Color expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

class OffscreenTest : public ::testing::Test {
protected:
    // The tests assert that the renderer exists before using it, since a fixture's constructor
    // cannot stop a test with ASSERT.
    OffscreenTest() : renderer(SdlRenderer::Offscreen(64, 64)) {}

    // The last frame's pixel.
    Color At(int x, int y) {
        std::string why;
        // Captures the whole frame anew for each pixel asked for, so it must follow EndFrame. A
        // failed capture fails the test and gives a default colour rather than reading through
        // null.
        SurfacePtr frame = renderer->CaptureFrame(why);
        EXPECT_TRUE(frame) << why;
        return frame ? PixelOf(frame.get(), x, y) : Color{};
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenTest, FillsRectanglesAndDrawsTexturesWherePlaced) {
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Width(), 64);
    EXPECT_EQ(renderer->Height(), 64);
    const SurfacePtr green = Solid(4, 4, kGreen);
    const TextureId texture = renderer->CreateTexture(green.get());
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(renderer->TextureSize(texture), (Vec2{4, 4}));

    renderer->BeginFrame(kBlack);
    renderer->FillRect({0, 0, 32, 32}, kRed);
    // The 4 x 4 texture is stretched over the lower right quarter. The four points below take one
    // pixel from each quarter, and the two left undrawn must keep the background.
    renderer->DrawTexture(texture, {0, 0, 4, 4}, {32, 32, 32, 32}, 0.0f, {}, false, false, Color::White());
    renderer->EndFrame();

    ExpectNear(At(10, 10), kRed);
    ExpectNear(At(48, 48), kGreen);
    ExpectNear(At(48, 10), kBlack);
    ExpectNear(At(10, 48), kBlack);
}

TEST_F(OffscreenTest, TintsBlendsAndClips) {
    ASSERT_TRUE(renderer);
    const SurfacePtr white = Solid(2, 2, Color::White());
    const TextureId texture = renderer->CreateTexture(white.get());

    renderer->BeginFrame(kBlack);
    renderer->FillRect({0, 0, 64, 32}, kRed);
    renderer->FillRect({0, 0, 16, 32}, Color{0, 0, 255, 128});  // half blue over red
    renderer->DrawTexture(texture, {0, 0, 2, 2}, {16, 0, 16, 16}, 0.0f, {}, false, false, kBlue);  // tinted
    const RectF clip{0, 40, 16, 8};
    // The clip covers x 0 to 15 and y 40 to 47, cutting down a fill that asks for the whole lower
    // half. Of the points checked, (8, 44) lies inside, (40, 44) to its right and (8, 36) above
    // it.
    renderer->SetClip(&clip);
    renderer->FillRect({0, 32, 64, 32}, kGreen);
    renderer->SetClip(nullptr);
    renderer->EndFrame();

    // Alpha 128 is 128/255, about 0.502: red keeps 255 x 0.498 = 127 and blue gains 255 x 0.502 =
    // 128.
    ExpectNear(At(4, 20), Color{127, 0, 128, 255}, 4);
    ExpectNear(At(20, 4), kBlue);
    ExpectNear(At(8, 44), kGreen);
    ExpectNear(At(40, 44), kBlack);
    ExpectNear(At(8, 36), kBlack);
}

TEST_F(OffscreenTest, DrawsColouredTriangles) {
    ASSERT_TRUE(renderer);
    const Vertex quad[4] = {{{8, 8}, kGreen, {}}, {{56, 8}, kGreen, {}}, {{56, 56}, kGreen, {}}, {{8, 56}, kGreen, {}}};
    // Corners (8, 8), (56, 56) and (8, 56) cover the side of the diagonal where y is greater than
    // x, so (16, 48) is filled and (48, 16) is not.
    const int lower[3] = {0, 2, 3};  // only the lower-left half
    renderer->BeginFrame(kBlack);
    renderer->DrawGeometry(0, quad, lower, Blend::Over);
    renderer->EndFrame();
    ExpectNear(At(16, 48), kGreen);
    ExpectNear(At(48, 16), kBlack);
}

// Added textured triangles brighten what they cover by their colour times their alpha;
// plain ones and the next picture lay over by alpha.
TEST_F(OffscreenTest, AddsTrianglesToWhatTheyCover) {
    ASSERT_TRUE(renderer);
    const SurfacePtr white = Solid(2, 2, Color::White());
    const TextureId texture = renderer->CreateTexture(white.get());
    // Worked over a red of 100 at alpha 128, about one half: the colour contributes green 50 and
    // blue 100. Adding keeps the red at 100, while laying over halves it to 50.
    const struct {
        TextureId texture;
        Color color;
        Color expected;
    } cases[] = {
        {texture, {0, 100, 200, 128}, {100, 50, 100, 255}},
        {0, {0, 100, 200, 128}, {50, 50, 100, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        const Vertex quad[4] = {{{0, 0}, c.color, {0, 0}}, {{32, 0}, c.color, {1, 0}},
                                {{32, 64}, c.color, {1, 1}}, {{0, 64}, c.color, {0, 1}}};
        const int both[6] = {0, 1, 2, 0, 2, 3};
        renderer->BeginFrame(kBlack);
        renderer->FillRect({0, 0, 64, 64}, {100, 0, 0, 255});
        renderer->DrawGeometry(c.texture, quad, both, Blend::Add);
        // Covers the half the triangles left alone, to show that adding does not carry over to the
        // next fill. Laid over by alpha it gives red 50 and blue 128; added, the red would stay
        // 100.
        renderer->FillRect({32, 0, 32, 64}, {0, 0, 255, 128});
        renderer->EndFrame();
        ExpectNear(At(16, 32), c.expected, 4);
        ExpectNear(At(48, 32), {50, 0, 128, 255}, 4);
    }
}

TEST_F(OffscreenTest, TurnsTexturesAboutTheirPivot) {
    ASSERT_TRUE(renderer);
    const SurfacePtr red = Solid(2, 2, kRed);
    const TextureId texture = renderer->CreateTexture(red.get());
    // A bar 40 wide and 8 high from (32, 28), turned 90 degrees about its left end: it points down.
    renderer->BeginFrame(kBlack);
    // The pivot counts from the rectangle's top left corner, so the bar turns about (32, 32) and
    // then covers x 28 to 36 from y 32 down past the frame's edge. Unturned, it would have covered
    // (50, 32) instead.
    renderer->DrawTexture(texture, {0, 0, 2, 2}, {32, 28, 40, 8}, 90.0f, {0, 4}, false, false, Color::White());
    renderer->EndFrame();
    ExpectNear(At(32, 50), kRed);
    ExpectNear(At(50, 32), kBlack);
}

TEST_F(OffscreenTest, SavesTheLastFrameAsAPng) {
    ASSERT_TRUE(renderer);
    TempDir dir("render-png");
    renderer->BeginFrame(kBlack);
    renderer->FillRect({0, 0, 64, 32}, kBlue);
    renderer->EndFrame();
    const std::string file = (dir / "frame.png").string();
    std::string why;
    ASSERT_TRUE(renderer->SavePng(file, why)) << why;
    const Picture loaded = ReadPng(file, why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded.surface->w, 64);
    ExpectNear(PixelOf(loaded.surface.get(), 5, 5), kBlue);
    ExpectNear(PixelOf(loaded.surface.get(), 5, 50), kBlack);

    // A folder that does not exist makes the save fail, and the reason must be filled in.
    EXPECT_FALSE(renderer->SavePng((dir / "missing-folder" / "x.png").string(), why));
    EXPECT_FALSE(why.empty());
}

TEST_F(OffscreenTest, DestroyedTexturesAreForgotten) {
    ASSERT_TRUE(renderer);
    const SurfacePtr red = Solid(3, 5, kRed);
    // The same surface gives two separate textures, so destroying one must leave the other's size
    // intact.
    const TextureId a = renderer->CreateTexture(red.get()), b = renderer->CreateTexture(red.get());
    EXPECT_NE(a, b);
    EXPECT_EQ(renderer->TextureCount(), 2);
    renderer->DestroyTexture(a);
    EXPECT_EQ(renderer->TextureCount(), 1);
    EXPECT_EQ(renderer->TextureSize(a), (Vec2{}));
    EXPECT_EQ(renderer->TextureSize(b), (Vec2{3, 5}));
    // Without a surface there is no texture, which the id 0 stands for.
    EXPECT_EQ(renderer->CreateTexture(nullptr), 0u);
}

// A window on SDL's dummy video driver: no display needed, drawn in software.
TEST(WindowRendererTest, AFrameAskedToBeKeptCanBeReadBackOnceShownAndTheOthersCannot) {
    // SDL chooses its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 48, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer's life before the window it draws to is destroyed.
        auto renderer = SdlRenderer::ForWindow(window, false);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->Width(), 48);
        EXPECT_EQ(renderer->Height(), 32);
        const auto drawHalfGreen = [&] {
            renderer->BeginFrame(kBlack);
            renderer->FillRect({0, 0, 24, 32}, kGreen);
            renderer->EndFrame();
        };
        std::string why;
        TempDir dir("window-png");
        drawHalfGreen();
        EXPECT_FALSE(renderer->CaptureFrame(why)) << "a frame not kept went straight to the window";
        EXPECT_NE(why.find("not kept"), std::string::npos) << why;

        // Has to be called before the frame is drawn, and holds for that one frame. The kept frame
        // can be read more than once: here it is captured and then saved.
        renderer->KeepNextFrame();
        drawHalfGreen();
        SurfacePtr frame = renderer->CaptureFrame(why);
        ASSERT_TRUE(frame) << why;
        ExpectNear(PixelOf(frame.get(), 4, 4), kGreen);
        ExpectNear(PixelOf(frame.get(), 40, 4), kBlack);
        EXPECT_TRUE(renderer->SavePng((dir / "shot.png").string(), why)) << why;

        // This frame was not asked for, so saving must fail even though the one before it could be
        // read.
        drawHalfGreen();
        EXPECT_FALSE(renderer->SavePng((dir / "later.png").string(), why)) << "the kept frame goes with the next one";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(NullRendererTest, KeepsTextureSizesButNoPicture) {
    NullRenderer renderer(320, 200);
    EXPECT_EQ(renderer.Width(), 320);
    EXPECT_EQ(renderer.Height(), 200);
    const SurfacePtr surface = Solid(7, 9, kRed);
    const TextureId texture = renderer.CreateTexture(surface.get());
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2{7, 9}));
    renderer.DestroyTexture(texture);
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2{}));
    std::string why;
    // Saving must fail here, with a message that names the file asked for.
    EXPECT_FALSE(renderer.SavePng("/tmp/never.png", why));
    EXPECT_NE(why.find("never.png"), std::string::npos);
}

}  // namespace
}  // namespace korvane
