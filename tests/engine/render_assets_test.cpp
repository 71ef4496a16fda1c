/*
 * Runs the sprite and font store against real files in a temporary content folder. A test writes
 * PNG pages and JSON atlases, looks sprites up as "atlas/sprite", and reads the outcome from the
 * sprite returned, the renderer's texture count and the captured log lines. Pages are read on
 * lookup and can be released again, while the sprites themselves keep their addresses. The
 * renderer is created before the assets in each test, because the assets give their textures back
 * to it when they end.
 */
#include "engine/render/assets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cooked_fonts.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_texture.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "png_samples.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A content folder with atlases written by the test.
class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : content(dir.Path()) {
        fs::create_directories(dir / "atlas");
        LinkCookedFonts(dir.Path());
    }

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    // An 8x4 picture: red on the left half, blue on the right.
    void WritePng(const std::string& relative) const {
        const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32));
        // Columns 0 to 3 are red and 4 to 7 blue, which is where the ui atlas below places its
        // left and right sprites.
        SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
        SDL_FillRect(surface.get(), &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface.get(), &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        std::string why;
        // The namespace is spelled out because this method's own name hides the function it calls.
        // A failed ASSERT returns from this helper alone; the test that called it carries on,
        // marked as failed.
        ASSERT_TRUE(korvane::WritePng(*surface, dir / relative, PngCompression::Fast, why)) << why;
    }
    // "left" gives its rectangle alone, so its other fields show their defaults, while "right"
    // sets them. The border is read as left, top, right, bottom: [1, 2, 1, 0] must come back as
    // borderTop 2 and borderBottom 0.
    void WriteUiAtlas() const {
        WritePng("atlas/ui.png");
        Write("atlas/ui.json", R"({"image": "ui.png", "sprites": {
            "left": {"x": 0, "y": 0, "w": 4, "h": 4},
            "right": {"x": 4, "y": 0, "w": 4, "h": 4, "border": [1, 2, 1, 0], "pivot": [0, 1], "ppu": 50}}})");
    }

    // Must stay above content: members are built in this order, and the constructor hands this
    // folder's path to content. It also means the folder outlives content at the end.
    TempDir dir{"assets"};
    Content content;
};

TEST_F(AssetsTest, LoadsAtlasSpritesWithTheirSettingsAndDefaults) {
    WriteUiAtlas();
    NullRenderer renderer;
    Assets assets(renderer, content);
    EXPECT_EQ(assets.LoadAtlases(), 1);
    EXPECT_EQ(assets.SpriteCount(), 2);

    const Sprite* left = assets.FindSprite("ui/left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->name, "ui/left");
    EXPECT_EQ(left->rect, (RectF{0, 0, 4, 4}));
    EXPECT_FALSE(left->Sliced());
    EXPECT_EQ(left->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(left->pixelsPerUnit, 100.0f);
    EXPECT_EQ(renderer.TextureSize(left->texture), (Vec2{8, 4}));

    const Sprite* right = assets.FindSprite("ui/right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->texture, left->texture);
    EXPECT_EQ(right->rect, (RectF{4, 0, 4, 4}));
    EXPECT_TRUE(right->Sliced());
    EXPECT_EQ(right->borderLeft, 1.0f);
    EXPECT_EQ(right->borderTop, 2.0f);
    EXPECT_EQ(right->borderRight, 1.0f);
    EXPECT_EQ(right->borderBottom, 0.0f);
    EXPECT_EQ(right->pivot, (Vec2{0, 1}));
    EXPECT_EQ(right->pixelsPerUnit, 50.0f);
}

TEST_F(AssetsTest, SpritesDrawTheirPartOfTheAtlas) {
    WriteUiAtlas();
    // This test reads the frame back, so it needs a renderer that really draws. Each 4x4 sprite is
    // doubled to fill one half of the 16x8 target.
    auto renderer = SdlRenderer::Offscreen(16, 8);
    ASSERT_TRUE(renderer);
    Assets assets(*renderer, content);
    ASSERT_EQ(assets.LoadAtlases(), 1);
    const Sprite* left = assets.FindSprite("ui/left");
    const Sprite* right = assets.FindSprite("ui/right");
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(left->texture, left->rect, {0, 0, 8, 8}, 0.0f, {}, false, false, Color::White());
    renderer->DrawTexture(right->texture, right->rect, {8, 0, 8, 8}, 0.0f, {}, false, false, Color::White());
    renderer->EndFrame();
    std::string why;
    SurfacePtr frame = renderer->CaptureFrame(why);
    ASSERT_TRUE(frame) << why;
    const auto* pixels = static_cast<const Uint32*>(frame->pixels);
    Uint8 r, g, b, a;
    // The pitch is in bytes and a pixel takes 4, so 4 * pitch / 4 skips four rows. Columns 4 and
    // 12 are then the middles of the two 8x8 squares, clear of edges where scaling could blend the
    // colours.
    SDL_GetRGBA(pixels[4 * frame->pitch / 4 + 4], frame->format, &r, &g, &b, &a);
    EXPECT_EQ((Color{r, g, b, a}), (Color{255, 0, 0, 255}));
    SDL_GetRGBA(pixels[4 * frame->pitch / 4 + 12], frame->format, &r, &g, &b, &a);
    EXPECT_EQ((Color{r, g, b, a}), (Color{0, 0, 255, 255}));
}

TEST_F(AssetsTest, AMissingSpriteIsLoggedOncePerName) {
    WriteUiAtlas();
    NullRenderer renderer;
    Assets assets(renderer, content);
    assets.LoadAtlases();
    LogCapture log;
    EXPECT_EQ(assets.FindSprite("ui/nothing"), nullptr);
    EXPECT_EQ(assets.FindSprite("ui/nothing"), nullptr);
    EXPECT_EQ(assets.FindSprite("ui/other"), nullptr);
    // Three lookups but two names: the repeat of ui/nothing adds no line.
    EXPECT_EQ(log.LineCount(), 2);
    EXPECT_TRUE(log.Contains("ui/nothing"));
    EXPECT_TRUE(log.Contains(LogMarker::DesignerContent));
}

// Three ways to fail beside one good atlas: an image that is absent, an image path that climbs out
// of the atlas folder, and JSON that stops after a colon. Each must be named in the log without
// stopping the load of ui.
TEST_F(AssetsTest, BrokenAtlasesAreLoggedAndSkipped) {
    WriteUiAtlas();
    Write("atlas/noimage.json", R"({"image": "gone.png", "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    Write("atlas/escape.json", R"({"image": "../ui.png", "sprites": {}})");
    Write("atlas/bad.json", R"({"image": )");
    NullRenderer renderer;
    Assets assets(renderer, content);
    LogCapture log;
    EXPECT_EQ(assets.LoadAtlases(), 1);
    EXPECT_TRUE(log.Contains("gone.png"));
    EXPECT_TRUE(log.Contains("escape.json"));
    EXPECT_TRUE(log.Contains("bad.json"));
    EXPECT_EQ(renderer.TextureCount(), 1);
}

TEST_F(AssetsTest, AnAtlasIsReadWhenOneOfItsSpritesIsFirstLookedUp) {
    WriteUiAtlas();
    // Names the same picture as ui.json: textures belong to an atlas and are not shared by file
    // name, so the count below goes to 2.
    Write("atlas/other.json", R"({"image": "ui.png", "sprites": {"dot": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    NullRenderer renderer;
    Assets assets(renderer, content);
    EXPECT_EQ(renderer.TextureCount(), 0) << "nothing is decoded before it is needed";

    const Sprite* left = assets.FindSprite("ui/left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(renderer.TextureCount(), 1) << "only the atlas the sprite is in";
    EXPECT_EQ(assets.FindSprite("ui/right")->texture, left->texture) << "read once";
    EXPECT_EQ(assets.FindSprite("ui/left"), left) << "sprites stay where they are as atlases come in";

    ASSERT_NE(assets.FindSprite("other/dot"), nullptr);
    EXPECT_EQ(assets.FindSprite("ui/left"), left);
    // The two atlases read on demand are counted in the result although nothing new is read.
    EXPECT_EQ(assets.LoadAtlases(), 2);
    EXPECT_EQ(renderer.TextureCount(), 2) << "atlases loaded on demand are not loaded again";
}

TEST_F(AssetsTest, ABrokenOrAbsentAtlasIsToldOnceAndTheGameGoesOn) {
    WriteUiAtlas();
    Write("atlas/bad.json", R"({"image": )");
    Write("atlas/noimage.json", R"({"image": "gone.png", "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    Write("atlas/notpng.json", R"({"image": "notpng.png", "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    Write("atlas/notpng.png", "not a picture at all");
    struct Case {
        const char* sprite;
        const char* logged;  // what names the culprit
        int lines;           // for two lookups
    };
    const Case cases[] = {
        {"bad/a", "bad.json", 2},           // the atlas, then the sprite
        {"noimage/a", "gone.png", 2},
        {"notpng/a", "notpng.png", 2},
        {"nothere/a", "nothere/a", 1},      // no atlas of that name: only the sprite
        {"../atlas/ui/left", "../atlas", 1},  // never read outside the folder
        {"/ui/left", "/ui/left", 1},
        {"noslash", "noslash", 1},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that texture counts and logged lines start from nothing.
        NullRenderer renderer;
        Assets assets(renderer, content);
        LogCapture log;
        EXPECT_EQ(assets.FindSprite(c.sprite), nullptr) << c.sprite;
        EXPECT_EQ(assets.FindSprite(c.sprite), nullptr) << c.sprite;
        // For a broken atlas the first lookup logs the culprit and then the sprite, and the second
        // lookup adds nothing, giving 2. The count is taken before the good lookup that ends the
        // pass.
        EXPECT_EQ(log.LineCount(), c.lines) << c.sprite;
        EXPECT_TRUE(log.Contains(c.logged)) << c.sprite;
        EXPECT_EQ(renderer.TextureCount(), 0) << c.sprite;
        EXPECT_NE(assets.FindSprite("ui/left"), nullptr) << "a good atlas still loads after " << c.sprite;
    }
}

TEST_F(AssetsTest, AtlasTexturesGoWithTheAssets) {
    WriteUiAtlas();
    NullRenderer renderer;
    {
        Assets assets(renderer, content);
        assets.LoadAtlases();
        EXPECT_EQ(renderer.TextureCount(), 1);
        // Current follows the object's lifetime: it points here while the assets live and is null
        // once they are gone.
        EXPECT_EQ(Assets::Current(), &assets);
    }
    EXPECT_EQ(renderer.TextureCount(), 0);
    EXPECT_EQ(Assets::Current(), nullptr);
}

TEST_F(AssetsTest, EachPageIsReadWhenOneOfItsSpritesIsLookedUpAndAgainAfterARelease) {
    WritePng("atlas/two.png");
    WritePng("atlas/two-blue.png");
    Write("atlas/two.json", R"({"pages": ["two.png", "two-blue.png"], "sprites": {
        "red": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4},
        "right": {"x": 4, "y": 0, "w": 4, "h": 4},
        "blue": {"page": 1, "x": 4, "y": 0, "w": 4, "h": 4}}})");
    NullRenderer renderer;
    Assets assets(renderer, content);
    const Sprite* red = assets.FindSprite("two/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(renderer.TextureCount(), 1) << "only the page the sprite is on";
    EXPECT_EQ(assets.FindSprite("two/right")->texture, red->texture) << "a sprite without a page is on the first";
    const Sprite* blue = assets.FindSprite("two/blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(renderer.TextureCount(), 2);
    EXPECT_NE(blue->texture, red->texture);

    const int generation = assets.Generation();
    assets.ReleasePages();
    EXPECT_EQ(renderer.TextureCount(), 0);
    EXPECT_NE(assets.Generation(), generation) << "keepers of sprites must look them up again";
    EXPECT_EQ(assets.SpriteCount(), 3) << "the index stays";

    // Releasing leaves the Sprite object in place but takes its texture away, so the texture id
    // stored in it is good again only after this lookup has reloaded the page.
    EXPECT_EQ(assets.FindSprite("two/blue"), blue) << "a sprite stays where it is across a release";
    EXPECT_EQ(renderer.TextureCount(), 1) << "only the page looked up is read again";
    EXPECT_EQ(renderer.TextureSize(blue->texture), (Vec2{8, 4})) << "its texture is the page read again";
    EXPECT_EQ(assets.LoadAtlases(), 1);
    EXPECT_EQ(renderer.TextureCount(), 2) << "an atlas loaded whole has every page";
}

TEST_F(AssetsTest, BrokenPagesAndPageNumbersAreToldAndTheRestOfTheAtlasStays) {
    WritePng("atlas/ui.png");
    struct Case {
        const char* atlas;
        const char* logged;  // what names the culprit
    };
    // Page numbers count from 0, so page 1 of a one-page atlas is already past the end. In the
    // first case the number is valid but the file is absent.
    const Case cases[] = {
        {R"({"pages": ["ui.png", "gone.png"], "sprites": {"good": {"x": 0, "y": 0, "w": 1, "h": 1},
            "bad": {"page": 1, "x": 0, "y": 0, "w": 1, "h": 1}}})", "gone.png"},
        {R"({"pages": ["ui.png"], "sprites": {"good": {"x": 0, "y": 0, "w": 1, "h": 1},
            "bad": {"page": 1, "x": 0, "y": 0, "w": 1, "h": 1}}})", "page 1 of 1"},
        {R"({"pages": ["ui.png"], "sprites": {"good": {"x": 0, "y": 0, "w": 1, "h": 1},
            "bad": {"page": -1, "x": 0, "y": 0, "w": 1, "h": 1}}})", "page -1"},
    };
    for (const Case& c : cases) {
        Write("atlas/p.json", c.atlas);
        NullRenderer renderer;
        Assets assets(renderer, content);
        LogCapture log;
        EXPECT_NE(assets.FindSprite("p/good"), nullptr) << c.atlas;
        // The good sprite on page 0 must load even with a bad neighbour; two lookups of the bad
        // one add one culprit line and one missing-sprite line between them.
        EXPECT_EQ(assets.FindSprite("p/bad"), nullptr) << c.atlas;
        EXPECT_EQ(assets.FindSprite("p/bad"), nullptr) << c.atlas;
        EXPECT_TRUE(log.Contains(c.logged)) << c.atlas << "\n" << log.Text();
        EXPECT_EQ(log.LineCount(), 2) << "the culprit, then the missing sprite, once\n" << log.Text();
    }
    {
        // 1e12 is beyond what an int holds, so the field is refused with one log line and the page
        // stays at its default of 0. The sprite is therefore found, unlike with page -1, which is
        // a proper number that names no page.
        Write("atlas/p.json", R"({"pages": ["ui.png"], "sprites": {"odd": {"page": 1e12, "x": 0, "y": 0, "w": 1, "h": 1}}})");
        NullRenderer renderer;
        Assets assets(renderer, content);
        LogCapture log;
        EXPECT_NE(assets.FindSprite("p/odd"), nullptr) << "a page that is no number keeps the first, like any bad field";
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
    }
    // Faults in the page list itself, not in a sprite: a string in place of a list, an empty list,
    // a path out of the folder, and an entry that is no string. Here the whole atlas is refused,
    // even where ui.png could be read.
    for (const char* atlas : {R"({"pages": "ui.png"})", R"({"pages": []})", R"({"pages": ["../ui.png"]})",
                              R"({"pages": ["ui.png", 3]})"}) {
        Write("atlas/p.json", atlas);
        NullRenderer renderer;
        Assets assets(renderer, content);
        LogCapture log;
        EXPECT_FALSE(assets.LoadAtlas("atlas/p")) << atlas;
        EXPECT_EQ(log.LineCount(), 1) << atlas << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("p.json")) << atlas;
        EXPECT_EQ(renderer.TextureCount(), 0) << atlas;
    }
}

TEST_F(AssetsTest, ALargePageCutInItsImageDataIsToldOnceAndLeavesNoTexture) {
    using namespace testing_support;
    const SurfacePtr picture = Pattern(640, 420);
    // 640 * 420 * 4 is 1,075,200 bytes. The assertion guards the setup: should the threshold rise
    // above this, the test would stop covering the strip path, and it says so by failing.
    ASSERT_GE(std::size_t{640} * 420 * 4, kStripPictureBytes) << "a page read in strips";
    HandPng cut = Filtered(*picture, {0});
    // Keeps 537,600 bytes of packed data, half the raw pixel size. The stream then ends partway
    // through the picture, and a partly filled texture must not stay behind.
    cut.packedBytes = 640 * 420 * 2;
    const Bytes png = cut.Build();
    std::ofstream(dir / "atlas/big.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Write("atlas/big.json", R"({"image": "big.png", "sprites": {"all": {"x": 0, "y": 0, "w": 640, "h": 420}}})");
    NullRenderer renderer;
    Assets assets(renderer, content);
    LogCapture log;
    EXPECT_EQ(assets.FindSprite("big/all"), nullptr);
    EXPECT_EQ(assets.FindSprite("big/all"), nullptr);
    EXPECT_TRUE(log.Contains("big.png")) << log.Text();
    EXPECT_TRUE(log.Contains("cut off")) << log.Text();
    EXPECT_EQ(log.LineCount(), 2) << "the page, then the missing sprite, once\n" << log.Text();
    EXPECT_EQ(renderer.TextureCount(), 0);
}

TEST_F(AssetsTest, ANewScenesFirstFrameReleasesThePagesOfTheLastOne) {
    WriteUiAtlas();
    NullRenderer renderer;
    Assets assets(renderer, content);
    World world;
    world.RegisterScene("Camp", [](World& w) { w.CreateObject("Tile").AddComponent<SpriteRenderer>("ui/left"); });
    world.RegisterScene("Empty", [](World&) {});
    RenderSystem render;
    // The pending switch is applied before drawing, so the draw is the new scene's first frame,
    // the moment at which the old pages are released.
    const auto show = [&](const char* scene) {
        world.LoadScene(scene);
        world.ApplyPendingChanges();
        render.Draw(world, renderer, assets, Color::Black());
    };
    show("Camp");
    EXPECT_EQ(renderer.TextureCount(), 1);
    render.Draw(world, renderer, assets, Color::Black());
    EXPECT_EQ(renderer.TextureCount(), 1) << "the same scene keeps its pages";
    show("Empty");
    EXPECT_EQ(renderer.TextureCount(), 0);
    show("Camp");
    EXPECT_EQ(renderer.TextureCount(), 1) << "read again by the frame that draws it";
}

TEST_F(AssetsTest, PagesNoLongerLookedUpAreLetGoWithinTwoSweeps) {
    WritePng("atlas/two.png");
    WritePng("atlas/two-blue.png");
    Write("atlas/two.json", R"({"pages": ["two.png", "two-blue.png"], "sprites": {
        "red": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4},
        "blue": {"page": 1, "x": 4, "y": 0, "w": 4, "h": 4}}})");
    NullRenderer renderer;
    Assets assets(renderer, content);
    World world;
    world.CreateObject("Tile").AddComponent<SpriteRenderer>("two/red");
    GameObject& flag = world.CreateObject("Flag");
    flag.AddComponent<SpriteRenderer>("two/blue");
    RenderSystem render;
    const auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i) render.Draw(world, renderer, assets, Color::Black());
    };
    draw(1);
    EXPECT_EQ(renderer.TextureCount(), 2);
    // Two full sweep periods are drawn because a page last looked up early in a period may survive
    // the sweep that ends it and go at the next one.
    draw(2 * Assets::kSweepFrames);
    EXPECT_EQ(renderer.TextureCount(), 2) << "pages drawn every frame stay";
    flag.SetActive(false);
    draw(2 * Assets::kSweepFrames);
    EXPECT_EQ(renderer.TextureCount(), 1) << "the page of the hidden flag is let go";
    flag.SetActive(true);
    draw(1);
    EXPECT_EQ(renderer.TextureCount(), 2) << "and read again when it shows";
}

TEST_F(AssetsTest, AnImageScaledToNothingLeavesItsPageUnread) {
    WriteUiAtlas();
    NullRenderer renderer;
    Assets assets(renderer, content);
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& spinner = canvas.CreateChild("Spinner");
    spinner.AddComponent<RectTransform>().sizeDelta = {100, 100};
    spinner.AddComponent<Image>("ui/left");
    // A zero in x alone is enough: the image covers no area, so its sprite must not be looked up
    // and the page stays unread.
    spinner.SetLocalScale({0.0f, 1.0f});
    RenderSystem render;
    render.Draw(world, renderer, assets, Color::Black());
    EXPECT_EQ(renderer.TextureCount(), 0);
    // The control: the same image at full scale does read the page, so the 0 above came from the
    // scale and not from the canvas setup.
    spinner.SetLocalScale({1.0f, 1.0f});
    render.Draw(world, renderer, assets, Color::Black());
    EXPECT_EQ(renderer.TextureCount(), 1);
}

TEST_F(AssetsTest, SpritesMadeByCodeAreFoundByName) {
    NullRenderer renderer;
    Assets assets(renderer, content);
    // The texture id is made up; it is stored and handed back but not drawn. The lookup goes by
    // sprite.name, and the folder holds no atlas called code.
    Sprite sprite;
    sprite.name = "code/dot";
    sprite.texture = 42;
    sprite.rect = {1, 2, 3, 4};
    assets.AddSprite(sprite);
    ASSERT_NE(assets.FindSprite("code/dot"), nullptr);
    EXPECT_EQ(assets.FindSprite("code/dot")->texture, 42u);
}

TEST_F(AssetsTest, FontsAreOpenedOncePerSizeAndWeight) {
    NullRenderer renderer;
    Assets assets(renderer, content);
    // The second argument is left out for bold, so passing false asks for another weight. Equal
    // pointers mean the opened font was kept and reused.
    TTF_Font* bold = assets.Font(24);
    ASSERT_NE(bold, nullptr) << "no font in content/fonts";
    EXPECT_EQ(assets.Font(24), bold);
    EXPECT_NE(assets.Font(24, false), bold);
    EXPECT_NE(assets.Font(30), bold);
}

}  // namespace
}  // namespace korvane
