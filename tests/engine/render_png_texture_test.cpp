/*
 * Checks how LoadPngTexture brings a PNG file onto a renderer: a large picture goes into a blank
 * texture strip by strip, a small one goes up without updates. The tests build a picture with
 * Pattern, write it as a PNG through the fixture and load it back. UploadRecorder serves where
 * single uploads matter, since it notes them and can refuse one; the last test draws with an
 * offscreen SdlRenderer instead and compares whole frames.
 */
#include "engine/render/png_texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl_renderer.h"
#include "png_samples.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using namespace testing_support;

// A picture with more pixel bytes than go in one piece (640 x 420 x 4 > 1 MiB).
constexpr int kLargeW = 640, kLargeH = 420;
// Here 640 x 420 x 4 = 1,075,200 bytes. If the threshold is raised past that, the build stops
// instead of the strip tests loading a picture too small for strips.
static_assert(std::size_t{kLargeW} * kLargeH * 4 >= kStripPictureBytes);

// Keeps the pixels of every texture made blank and filled part by part, and the areas
// filled, in order; refuses the update numbered refuseUpdate (from 1).
class UploadRecorder : public NullRenderer {
public:
    TextureId CreateBlankTexture(int width, int height) override {
        const TextureId texture = NullRenderer::CreateBlankTexture(width, height);
        // Starts all zero, so rows that no strip fills differ from the picture's pixels when the
        // two are compared.
        pixels[texture].assign(static_cast<std::size_t>(width) * height * 4, 0);
        return texture;
    }
    bool UpdateTexture(TextureId texture, const RectI& area, const std::uint8_t* rows, int pitch) override {
        // The count goes up before the comparison, so refused updates count too and a refuseUpdate
        // of 0 never matches. A refused update leaves both areas and pixels untouched.
        if (++updates == refuseUpdate || !NullRenderer::UpdateTexture(texture, area, rows, pitch)) return false;
        areas.push_back(area);
        // Rows are placed by the texture's width, not the area's: in a 640 wide texture an area at
        // (0, 100) starts at byte 100 x 640 x 4 = 256,000. The source steps by pitch, which may be
        // longer than a row's pixels.
        const int width = static_cast<int>(TextureSize(texture).x);
        for (int y = 0; y < area.h; ++y)
            std::memcpy(&pixels[texture][(static_cast<std::size_t>(area.y + y) * width + area.x) * 4], rows + y * pitch,
                        static_cast<std::size_t>(area.w) * 4);
        return true;
    }

    std::map<TextureId, Bytes> pixels;
    std::vector<RectI> areas;
    int updates = 0;
    int refuseUpdate = 0;
};

class PngTextureTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& png) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Writing the same name again replaces the file.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return dir / name;
    }
    std::filesystem::path WriteEncoded(const std::string& name, const SDL_Surface& picture) const {
        std::string why;
        const Bytes png = EncodePng(picture, PngCompression::Fast, why);
        EXPECT_FALSE(png.empty()) << why;
        return Write(name, png);
    }

    TempDir dir{"png-texture"};
};

TEST_F(PngTextureTest, LargePicturesArriveInStripsThatTileThem) {
    const SurfacePtr picture = Pattern(kLargeW, kLargeH);
    UploadRecorder renderer;
    std::string why;
    const TextureId texture = LoadPngTexture(renderer, WriteEncoded("large.png", *picture), why);
    ASSERT_NE(texture, 0u) << why;
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2{kLargeW, kLargeH}));
    ASSERT_GT(renderer.areas.size(), 1u) << "more than one strip";
    // The row where the next strip must start: after one of 100 rows at 0, the next must have y =
    // 100. With the total checked after the loop, this rules out gaps, overlaps and missing rows.
    int nextRow = 0;
    for (const RectI& area : renderer.areas) {
        EXPECT_EQ(area.x, 0);
        EXPECT_EQ(area.w, kLargeW);
        EXPECT_EQ(area.y, nextRow) << "strips follow one another from the top";
        EXPECT_LE(std::size_t{4} * area.w * area.h, kStripBytes);
        nextRow += area.h;
    }
    EXPECT_EQ(nextRow, kLargeH);
    EXPECT_EQ(renderer.pixels[texture], PixelsOf(*picture));
}

TEST_F(PngTextureTest, SmallPicturesArriveWhole) {
    const SurfacePtr picture = Pattern(30, 20);
    UploadRecorder renderer;
    std::string why;
    const TextureId texture = LoadPngTexture(renderer, WriteEncoded("small.png", *picture), why);
    ASSERT_NE(texture, 0u) << why;
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2{30, 20}));
    // 30 x 20 x 4 is only 2,400 bytes, so no UpdateTexture call is expected.
    EXPECT_EQ(renderer.updates, 0);
}

TEST_F(PngTextureTest, AFailureMidwayLeavesNoTexture) {
    const SurfacePtr picture = Pattern(kLargeW, kLargeH);
    HandPng cut = Filtered(*picture, {0});
    // 640 x 420 x 2 = 537,600 bytes, against 1,075,200 bytes of pixels. Only the first case uses
    // this cut; the second builds a complete PNG.
    cut.packedBytes = std::size_t{kLargeW} * kLargeH * 2;  // about half the rows (the pattern barely packs)
    const struct {
        const char* what;
        Bytes png;
        int refuseUpdate;
        const char* reason;
    } cases[] = {
        {"the image data cut mid-strip", cut.Build(), 0, "cut off at row"},
        {"the renderer refusing a strip", Filtered(*picture, {0}).Build(), 3, "does not take"},
    };
    for (const auto& c : cases) {
        UploadRecorder renderer;
        // With 3, two strips are taken and the third is refused; with 0 the renderer refuses none
        // and the file itself causes the failure.
        renderer.refuseUpdate = c.refuseUpdate;
        std::string why;
        EXPECT_EQ(LoadPngTexture(renderer, Write("broken.png", c.png), why), 0u) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_GT(renderer.updates, 1) << c.what << ": strips went up before the failure";
        EXPECT_EQ(renderer.TextureCount(), 0) << c.what << ": the part-filled texture is gone";
    }
}

TEST_F(PngTextureTest, StripsDrawAsTheWholePictureDoes) {
    const SurfacePtr picture = Pattern(kLargeW, kLargeH);
    // Draws one texture at its own size, untinted, on a new renderer for each call, so the two
    // frames can differ only by how the texture was made.
    const auto frameOf = [&](auto makeTexture) {
        auto renderer = SdlRenderer::Offscreen(kLargeW, kLargeH);
        const TextureId texture = makeTexture(*renderer);
        EXPECT_NE(texture, 0u);
        renderer->BeginFrame({20, 40, 60, 255});
        const RectF all{0, 0, kLargeW, kLargeH};
        renderer->DrawTexture(texture, all, all, 0.0f, {}, false, false, {255, 255, 255, 255});
        renderer->EndFrame();
        std::string why;
        const SurfacePtr frame = renderer->CaptureFrame(why);
        EXPECT_TRUE(frame) << why;
        // Two failed captures would compare equal as empty bytes, but the check above has failed
        // the test by then.
        return frame ? PixelsOf(*frame) : Bytes{};
    };
    const auto file = WriteEncoded("large.png", *picture);
    const Bytes inStrips = frameOf([&](Renderer& r) {
        std::string why;
        return LoadPngTexture(r, file, why);
    });
    const Bytes whole = frameOf([&](Renderer& r) { return r.CreateTexture(picture.get()); });
    EXPECT_EQ(inStrips, whole);
}

}  // namespace
}  // namespace korvane
