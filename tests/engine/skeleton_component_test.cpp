/*
 * Runs skeleton components inside a real world and content folder, with a null renderer standing
 * in for the screen. The fixture writes a small fighter skeleton to a temporary directory, and
 * each test brings a component to life from JSON, steps the world and draws by hand, then reads
 * back poses, notices, log lines or recorded vertices. Skeleton data sits in a static cache shared
 * by all tests, so the fixture empties it before and after each one. Settings must be read before
 * the component wakes, and animation time moves on through World::Step, not through Draw.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/event.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/surface_ptr.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_cache.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The numbers here are the source of the expected values below. The arm sits at (0, 1) and the
// blade is 2 by 1 centred on it, so its corners run from (-1, 0.5) to (1, 1.5). The attack turns
// the arm from 0 to 90 degrees in half a second, with its event at the halfway point.
constexpr const char* kFighter = R"({
  "bones": [ { "name": "root", "children": [ { "name": "arm", "pos": [0, 1] } ] } ],
  "slots": [ { "name": "blade", "bone": "arm", "attachment": "blade" } ],
  "skins": {
    "default": { "blade": { "blade": { "sprite": "fig/blade", "size": [2, 1] } } },
    "gold": { "blade": { "blade": { "sprite": "fig/blade-gold", "size": [2, 1] } } }
  },
  "events": { "attack": { "int": 5 } },
  "animations": {
    "idle": { "duration": 1 },
    "attack": { "duration": 0.5, "events": [ { "t": 0.25, "name": "attack" } ],
                "channels": [ { "bone": "arm", "rotate": [ { "t": 0, "v": 0 }, { "t": 0.5, "v": 90 } ] } ] }
  }
})";

// Draw calls, with the null back end's textures.
class CountingRenderer : public NullRenderer {
public:
    // Appends without clearing, so after two draws of one blade the second draw's vertices start
    // at index 4. Tests that compare one draw at a time must empty the vectors themselves. The
    // base class is not called.
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int>, Blend blend) override {
        textures.push_back(texture);
        blends.push_back(blend);
        drawn.insert(drawn.end(), vertices.begin(), vertices.end());
    }
    std::vector<TextureId> textures;
    std::vector<Blend> blends;
    std::vector<Vertex> drawn;
};

class SkeletonComponentTest : public ::testing::Test {
protected:
    // The cache is emptied before the skeleton is written: each test has its own directory but
    // uses the same skeleton name, and data kept from an earlier test would be found instead.
    // Types are registered first so that a template can name them as text.
    SkeletonComponentTest() : content(dir.Path()) {
        RegisterSkeletonTypes();
        SkeletonDataCache::Clear();
        Write("skeletons/fighter.json", kFighter);
        world.SetContent(&content);
    }
    ~SkeletonComponentTest() override { SkeletonDataCache::Clear(); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk when this returns. Parent folders are made as needed.
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = dir / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The fighter's blade on a 4x4 page of atlas "fig".
    void WriteFigureAtlas() const {
        // The sprite written below covers the whole 4x4 page. Tests look at the texture's id and
        // size, not at its pixels.
        const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
        fs::create_directories(dir / "atlas");
        std::string why;
        // A failed ASSERT returns from this helper alone, skipping the JSON; the calling test
        // carries on. ASSERT also requires the helper to return void.
        ASSERT_TRUE(WritePng(*picture, dir / "atlas/fig.png", PngCompression::Fast, why)) << why;
        Write("atlas/fig.json", R"({"image": "fig.png", "sprites": {"blade": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    }
    // An object with the component read from template fields.
    template <class T>
    T& Make(const std::string& fields) {
        // The scope ends when the function returns, after Read, so the component wakes with its
        // skeleton name and animation already set. The world owns the object, so the returned
        // reference is good as long as the object lives.
        World::BuildScope scope(world);  // wakes once its fields are read
        GameObject& object = world.CreateObject("Fighter");
        T& component = object.AddComponent<T>();
        JsonReader reader("fields");
        component.Read(nlohmann::json::parse(fields), reader);
        EXPECT_FALSE(reader.HadErrors());
        return component;
    }
    // The small margin keeps rounding in the running sum from adding a step: 0.1 s gives six steps
    // of 1/60, since the sum after six is about 0.1 and fails the test against 0.0999. A time that
    // is not a whole number of steps is rounded up.
    void Run(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) world.Step(step);
    }

    // The order matters: content is built from dir's path, and destruction runs backwards, so the
    // world goes before the content it points to and the directory goes last.
    TempDir dir{"skeleton-content"};
    Content content;
    World world;
};

// Follows the whole path from a template file to a playing figure: fields reach the component, the
// skeleton and the track, and notices come back out as the world steps.
TEST_F(SkeletonComponentTest, ATemplateFigureAnimatesHeadlessAndReportsItsHitsAndItsEnd) {
    Write("templates/fighter.json", R"({
      "name": "Fighter", "position": [3, 0],
      "components": [ { "type": "SkeletonAnimation", "skeleton": "fighter", "skin": "gold",
                        "animation": "attack", "loop": false, "timeScale": 2, "sortingLayer": 2, "sortingOrder": 7,
                        "flipX": true, "color": "#ff000080" } ]
    })");
    GameObject* fighter = world.GetTemplates().Instantiate("templates/fighter", nullptr);
    ASSERT_TRUE(fighter);
    auto* figure = fighter->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(figure);
    ASSERT_TRUE(figure->GetSkeleton());
    EXPECT_EQ(figure->SortingLayer(), 2);
    EXPECT_EQ(figure->SortingOrder(), 7);
    EXPECT_EQ(figure->Space(), DrawSpace::World);
    EXPECT_EQ(figure->GetSkeleton()->GetSkin()->Name(), "gold");
    EXPECT_TRUE(figure->GetSkeleton()->flipX);
    // The last two hex digits are the alpha: 0x80 is 128.
    EXPECT_EQ(figure->GetSkeleton()->color, (Color{255, 0, 0, 128}));

    std::vector<std::string> heard;
    int payload = 0;
    Subscriptions subscriptions;
    // The handler writes to heard and payload by reference, so both are declared before the
    // subscriptions and outlive them.
    figure->State()->Notices().Subscribe(subscriptions, [&](TrackEntry& entry, const AnimationNotice& notice) {
        if (notice.IsEvent("attack")) {
            heard.push_back("hit");
            payload = notice.event->intValue;
        } else if (notice.type == AnimationNoticeType::Complete) {
            heard.push_back("complete " + entry.AnimationName());
        }
    });
    // Twice as fast: the hit lands after 1/8 s, the swing ends after 1/4 s.
    Run(0.1f);
    // Six steps at double speed reach 0.2 s of the animation, short of the hit at 0.25.
    EXPECT_TRUE(heard.empty());
    Run(0.1f);
    // Now at 0.4 s: past the hit, but before the end at 0.5.
    EXPECT_EQ(heard, (std::vector<std::string>{"hit"}));
    Run(0.5f);
    // The track has run to 1.4 s, almost three lengths of the attack. Without looping, neither the
    // hit nor the completion is heard again.
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "complete attack"}));
    EXPECT_EQ(payload, 5);
    // Held at its last pose.
    EXPECT_NEAR(figure->GetSkeleton()->FindBone("arm")->rotation, 90.0f, 1e-4f);
}

TEST_F(SkeletonComponentTest, FiguresOfOneSkeletonShareItsDataButNotTheirPose) {
    auto& a = Make<SkeletonAnimation>(R"({"skeleton": "fighter", "animation": "attack", "loop": true})");
    auto& b = Make<SkeletonAnimation>(R"({"skeleton": "fighter"})");
    ASSERT_TRUE(a.GetSkeleton() && b.GetSkeleton());
    // Compares addresses, not contents: both figures must point at the one cached object.
    EXPECT_EQ(&a.GetSkeleton()->Data(), &b.GetSkeleton()->Data());
    Run(0.25f);
    // Halfway through the attack the arm is near 45 degrees; 30 leaves room for the step size. The
    // second figure plays nothing and stays at its setup angle.
    EXPECT_GT(a.GetSkeleton()->FindBone("arm")->rotation, 30.0f);
    EXPECT_FLOAT_EQ(b.GetSkeleton()->FindBone("arm")->rotation, 0.0f);
    // A copy starts from the beginning with the same settings.
    GameObject& copy = a.Object().Instantiate(nullptr);
    auto* copied = copy.GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(copied && copied->GetSkeleton());
    EXPECT_NE(copied->GetSkeleton(), a.GetSkeleton());
    EXPECT_EQ(copied->State()->GetCurrent(0)->AnimationName(), "attack");
    // The original is a quarter of a second into its attack here, so zero shows that the copy took
    // the settings and not the playing time.
    EXPECT_FLOAT_EQ(copied->State()->GetCurrent(0)->TrackTime(), 0.0f);
}

// Uses both component classes with the same missing name, so the single log line also shows that
// the failure is remembered across components and is not reported again on each step. The capture
// starts before the components are made, because loading already logs.
TEST_F(SkeletonComponentTest, AMissingSkeletonIsLoggedOnceAndDoesNothing) {
    LogCapture log;
    auto& a = Make<SkeletonAnimation>(R"({"skeleton": "ghost"})");
    auto& b = Make<SkeletonGraphic>(R"({"skeleton": "ghost"})");
    Run(0.1f);
    EXPECT_EQ(a.GetSkeleton(), nullptr);
    EXPECT_EQ(b.State(), nullptr);
    CountingRenderer renderer;
    Assets assets(renderer, content);
    a.Draw(DrawContext{renderer, assets, {0, 0}, 1.0f, 1.0f});
    EXPECT_TRUE(renderer.textures.empty());
    EXPECT_TRUE(log.Contains("ghost"));
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
}

// The sprite is added by hand, so no atlas file is needed; 3 is just an id to recognise in the
// recorded draws. The sprite's 64x32 pixels do not set the drawn size, which comes from the
// attachment's 2 by 1 units.
TEST_F(SkeletonComponentTest, AWorldFigureDrawsAtItsObjectsPlacement) {
    auto& figure = Make<SkeletonAnimation>(R"({"skeleton": "fighter"})");
    figure.Object().SetLocalPosition({2, 1});
    figure.Object().SetLocalScale({0.5f, 0.5f});
    CountingRenderer renderer;
    Assets assets(renderer, content);
    Sprite blade;
    blade.name = "fig/blade";
    blade.texture = 3;
    blade.rect = {0, 0, 64, 32};
    assets.AddSprite(blade);
    // The context carries the screen origin, the pixels per unit and the alpha. The first corner
    // lands at 960 + 1.5 * 100 = 1110 across and 540 - 1.25 * 100 = 415 down.
    figure.Draw(DrawContext{renderer, assets, {960, 540}, 100.0f, 1.0f});
    ASSERT_EQ(renderer.textures, (std::vector<TextureId>{3}));
    ASSERT_EQ(renderer.drawn.size(), 4u);
    // The blade's bottom-left corner (-1, 0.5) in skeleton units, halved, moved to (2, 1),
    // then 100 pixels per unit with y down.
    EXPECT_NEAR(renderer.drawn[0].position.x, 960.0f + (2.0f - 0.5f) * 100.0f, 1e-3f);
    EXPECT_NEAR(renderer.drawn[0].position.y, 540.0f - (1.0f + 0.25f) * 100.0f, 1e-3f);
}

// A glow draws the figure a second time, added over the first with its colours times the
// glow's and faded with the figure; put out, the figure draws once.
TEST_F(SkeletonComponentTest, AGlowingFigureIsDrawnAgainAddedOverItself) {
    auto& figure = Make<SkeletonAnimation>(R"({"skeleton": "fighter", "color": "#ff8080"})");
    Sprite blade;
    blade.name = "fig/blade";
    blade.texture = 3;
    blade.rect = {0, 0, 64, 32};
    // The figure's tint is (255, 128, 128). In the last row a glow of (255, 0, 255, 200) times
    // that tint gives (255, 0, 128), and its alpha of 200 is halved to 100 by the draw's alpha of
    // 0.5. A clear glow adds no second draw.
    const struct {
        Color glow;
        float alpha;
        std::vector<Blend> blends;
        Color added;
    } cases[] = {
        {Color::Clear(), 1.0f, {Blend::Over}, {}},
        {{255, 255, 255, 200}, 1.0f, {Blend::Over, Blend::Add}, {255, 128, 128, 200}},
        {{255, 0, 255, 200}, 0.5f, {Blend::Over, Blend::Add}, {255, 0, 128, 100}},
    };
    // One Assets for all cases: the figure keeps the sprites it looked up.
    CountingRenderer renderer;
    Assets drawing(renderer, content);
    drawing.AddSprite(blade);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        renderer.blends.clear();
        renderer.drawn.clear();
        figure.Player().SetGlow(c.glow);
        figure.Draw(DrawContext{renderer, drawing, {960, 540}, 100.0f, c.alpha});
        ASSERT_EQ(renderer.blends, c.blends);
        if (c.blends.size() < 2) continue;
        ASSERT_EQ(renderer.drawn.size(), 8u);
        // Vertex 4 is the first corner of the glow's quad and must lie exactly on the first corner
        // of the figure's own. Colours get a tolerance of 1 because products of bytes are rounded.
        EXPECT_EQ(renderer.drawn[4].position, renderer.drawn[0].position);
        EXPECT_NEAR(renderer.drawn[4].color.r, c.added.r, 1);
        EXPECT_NEAR(renderer.drawn[4].color.g, c.added.g, 1);
        EXPECT_NEAR(renderer.drawn[4].color.b, c.added.b, 1);
        EXPECT_NEAR(renderer.drawn[4].color.a, c.added.a, 1);
    }
}

// Guards against a figure holding on to a texture id after its page is gone. The first draw loads
// the page from the temporary folder; the second must look it up anew.
TEST_F(SkeletonComponentTest, AFigureDrawnAfterTheAtlasPagesAreReleasedReadsItsPageAgain) {
    WriteFigureAtlas();
    auto& figure = Make<SkeletonAnimation>(R"({"skeleton": "fighter"})");
    CountingRenderer renderer;
    Assets assets(renderer, content);
    const DrawContext context{renderer, assets, {960, 540}, 100.0f, 1.0f};
    figure.Draw(context);
    assets.ReleasePages();
    figure.Draw(context);
    ASSERT_EQ(renderer.textures.size(), 2u);
    // One live texture after two loads means that the released page was really destroyed.
    EXPECT_EQ(renderer.TextureCount(), 1);
    EXPECT_NE(renderer.textures[1], renderer.textures[0]) << "drawn with the page read again, not the released one";
    EXPECT_EQ(renderer.TextureSize(renderer.textures[1]), (Vec2{4, 4}));
}

TEST_F(SkeletonComponentTest, AFigureDrawnEveryFrameKeepsItsPageThroughSweeps) {
    WriteFigureAtlas();
    auto& figure = Make<SkeletonAnimation>(R"({"skeleton": "fighter"})");
    CountingRenderer renderer;
    Assets assets(renderer, content);
    const DrawContext context{renderer, assets, {960, 540}, 100.0f, 1.0f};
    // Three full sweep periods, so a page that was loaded once but not marked as used by later
    // draws would be dropped and read again under another id.
    for (int frame = 0; frame < 3 * Assets::kSweepFrames; ++frame) {
        figure.Draw(context);
        assets.FrameDrawn();
    }
    ASSERT_FALSE(renderer.textures.empty());
    EXPECT_EQ(std::count(renderer.textures.begin(), renderer.textures.end(), renderer.textures[0]),
              static_cast<std::ptrdiff_t>(renderer.textures.size()))
        << "the page is never read again: a sweep keeps what the figure draws";
    EXPECT_EQ(renderer.TextureCount(), 1);
}

// Two scales apply in turn: the figure's 50 pixels per unit, then the canvas's 0.5. The corner
// (-1, 0.5) becomes (400 - 50) * 0.5 = 175 across, and 1080 - (300 + 25) * 0.5 = 917.5 down.
TEST_F(SkeletonComponentTest, ACanvasFigureDrawsAtPixelSizeWhereItsObjectIs) {
    auto& figure = Make<SkeletonGraphic>(R"({"skeleton": "fighter", "scale": 50})");
    EXPECT_EQ(figure.Space(), DrawSpace::Canvas);
    EXPECT_FLOAT_EQ(figure.scale, 50.0f);
    figure.Object().SetLocalPosition({400, 300});
    CountingRenderer renderer;
    Assets assets(renderer, content);
    Sprite blade;
    blade.name = "fig/blade";
    blade.texture = 3;
    blade.rect = {0, 0, 64, 32};
    assets.AddSprite(blade);
    // The canvas maps reference pixels to target pixels at half size, origin bottom-left.
    figure.Draw(DrawContext{renderer, assets, {0, 1080}, 0.5f, 1.0f});
    ASSERT_EQ(renderer.drawn.size(), 4u);
    EXPECT_NEAR(renderer.drawn[0].position.x, (400.0f - 1.0f * 50.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(renderer.drawn[0].position.y, 1080.0f - (300.0f + 0.5f * 50.0f) * 0.5f, 1e-3f);
}

// Adds the component directly because Make expects a read without errors. Each of the four fields
// has a wrong type or an unreadable value and counts as one error; reading goes on after each, and
// the field keeps what it had.
TEST_F(SkeletonComponentTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    GameObject& object = world.CreateObject("Fighter");
    auto& figure = object.AddComponent<SkeletonGraphic>();
    LogCapture log;
    JsonReader reader("hero.json");
    figure.Read(nlohmann::json::parse(R"({"skeleton": 4, "color": "pink", "scale": "big", "loop": 1})"), reader);
    EXPECT_EQ(reader.ErrorCount(), 4);
    EXPECT_TRUE(log.Contains("hero.json"));
    EXPECT_EQ(figure.Player().SkeletonName(), "");
    EXPECT_EQ(figure.Player().Tint(), Color::White());
    EXPECT_FLOAT_EQ(figure.scale, 100.0f);
}

}  // namespace
}  // namespace korvane
