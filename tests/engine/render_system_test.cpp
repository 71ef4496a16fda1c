/*
 * Checks what one RenderSystem pass hands to its drawables and to the renderer. Marker components
 * attached to objects in a World write their Draw calls into the fixture's seen list, while
 * RecordingRenderer keeps the clips, fills and textures it is asked for. A test builds a small
 * object tree, calls the fixture's Draw, then compares one of these records with values worked out
 * by hand. The target is 1920 by 1080 unless a test resizes it, so a canvas unit is one pixel and,
 * under the default camera, a world unit is 100.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas_group.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/world.h"
#include "render_recorder.h"

namespace korvane {
namespace {

using testing_support::DrawCall;
using testing_support::RecordingRenderer;

// Notes its label and what it was drawn with.
struct Seen {
    std::string label;
    // Where (0, 0) of the drawable's space lands on the target, whose y runs down. For the canvas
    // that point is its bottom left corner.
    Vec2 origin;
    // Target pixels per unit of the drawable's space.
    float scale;
    float alpha;
};

// Paints nothing and reports its space, layer and order exactly as constructed, so a test sets the
// sort keys directly.
class Marker : public ComponentOf<Marker>, public Drawable {
public:
    Marker(std::vector<Seen>* seen, std::string label, DrawSpace space, int layer = 0, int order = 0)
        : seen_(seen), label_(std::move(label)), space_(space), layer_(layer), order_(order) {}

    DrawSpace Space() const override { return space_; }
    int SortingLayer() const override { return layer_; }
    int SortingOrder() const override { return order_; }
    void Draw(const DrawContext& c) override { seen_->push_back({label_, c.origin, c.scale, c.alpha}); }

private:
    // Not owned; the list has to outlive the marker.
    std::vector<Seen>* seen_;
    std::string label_;
    DrawSpace space_;
    int layer_, order_;
};

class RenderSystemTest : public ::testing::Test {
protected:
    // The content root points nowhere, so the sprites a test needs are put into assets by hand
    // with AddSprite.
    RenderSystemTest() : content("/nonexistent"), assets(renderer, content) {}

    // Returns the new marker so that a test can go on to change it, for instance to disable it.
    Marker& Add(GameObject& object, std::string label, DrawSpace space, int layer = 0, int order = 0) {
        return object.AddComponent<Marker>(&seen, std::move(label), space, layer, order);
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Seen& s : seen) labels.push_back(s.label);
        return labels;
    }
    // Clearing first means that the list holds the latest pass alone, so a test may draw more than
    // once. The world is not stepped in between: the pass works from the tree as it stands.
    void Draw() {
        seen.clear();
        system.Draw(world, renderer, assets, Color::Black());
    }

    // Declared before the world so that it is destroyed after it, because markers in the world
    // point to it.
    std::vector<Seen> seen;
    World world;
    // Members are built in declaration order, so the renderer and content must stay above assets,
    // whose constructor takes both.
    RecordingRenderer renderer{1920, 1080};
    Content content;
    Assets assets;
    RenderSystem system;
};

// The canvas objects are created first and still come last, which shows that the space outranks
// the tree. Layer beats order: deep-layer-1 has order 9 but layer -1, so it leads. Within layer 0,
// b-plain with order 0 precedes the two with order 5, and that tie falls to A because it comes
// before B in the tree.
TEST_F(RenderSystemTest, WorldDrawablesSortByLayerThenOrderThenTreeAndTheCanvasComesLast) {
    GameObject& ui = world.CreateObject("Canvas");
    Add(ui, "ui-first", DrawSpace::Canvas);
    Add(ui.CreateChild("Child"), "ui-second", DrawSpace::Canvas);
    GameObject& a = world.CreateObject("A");
    Add(a, "a-layer1", DrawSpace::World, 1, 0);
    Add(a, "a-order5", DrawSpace::World, 0, 5);
    GameObject& b = world.CreateObject("B");
    Add(b, "b-order5", DrawSpace::World, 0, 5);
    Add(b.CreateChild("Deep"), "deep-layer-1", DrawSpace::World, -1, 9);
    Add(b, "b-plain", DrawSpace::World);

    Draw();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"deep-layer-1", "b-plain", "a-order5", "b-order5", "a-layer1",
                                                  "ui-first", "ui-second"}));
    EXPECT_EQ(renderer.begun, 1);
    EXPECT_EQ(renderer.ended, 1);
    EXPECT_EQ(system.LastStats().worldDrawables, 5);
    EXPECT_EQ(system.LastStats().canvasDrawables, 2);
}

// The popup is created first, so plain tree order would put it under the scene. DontDestroyOnLoad
// is what moves it to the end, and so on top.
TEST_F(RenderSystemTest, InactiveObjectsAndDisabledDrawablesAreSkippedAndSurvivorsDrawOnTop) {
    GameObject& survivor = world.CreateObject("Popups");
    Add(survivor, "popup", DrawSpace::Canvas);
    world.DontDestroyOnLoad(survivor);
    GameObject& scene = world.CreateObject("Scene");
    Add(scene, "scene", DrawSpace::Canvas);
    GameObject& hidden = scene.CreateChild("Hidden");
    Add(hidden, "hidden", DrawSpace::Canvas);
    // Switches off the whole object, whereas the \"off\" marker below is disabled alone while its
    // object stays active.
    hidden.SetActive(false);
    Add(scene, "off", DrawSpace::Canvas).SetEnabled(false);

    Draw();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"scene", "popup"}));
}

// The inner marker gets 0.5 * 0.5 = 0.25. A group at alpha 0 is not drawn faintly but left out, so
// its marker gets no Draw call and the list holds two entries.
TEST_F(RenderSystemTest, GroupAlphaMultipliesDownTheTreeAndInvisibleGroupsAreSkipped) {
    GameObject& outer = world.CreateObject("Outer");
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = outer.CreateChild("Inner");
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Add(outer, "outer", DrawSpace::Canvas);
    Add(inner, "inner", DrawSpace::Canvas);
    GameObject& gone = world.CreateObject("Gone");
    gone.AddComponent<CanvasGroup>().alpha = 0.0f;
    Add(gone, "gone", DrawSpace::Canvas);

    Draw();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(seen[1].alpha, 0.25f);
}

TEST_F(RenderSystemTest, WorldUnitsComeThroughTheFirstCameraOrADefaultOne) {
    GameObject& thing = world.CreateObject("Thing");
    Add(thing, "thing", DrawSpace::World);
    Draw();
    ASSERT_EQ(seen.size(), 1u);
    // With no camera in the world the view is 10.8 units high, which gives 1080 / 10.8 = 100
    // pixels per unit, centred on the world's origin.
    EXPECT_FLOAT_EQ(seen[0].scale, 1080.0f / 10.8f);
    EXPECT_EQ(seen[0].origin, (Vec2{960, 540}));

    GameObject& camera = world.CreateObject("Camera");
    camera.SetLocalPosition({2.0f, 1.0f});
    // orthographicSize is half the height of the view: 2 means 4 units over 1080 pixels, or 270
    // per unit. The second camera's 9 would give 60, so a wrong choice of camera shows in the
    // scale.
    camera.AddComponent<Camera2D>().orthographicSize = 2.0f;
    world.CreateObject("Second").AddComponent<Camera2D>().orthographicSize = 9.0f;
    Draw();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].scale, 270.0f);
    // The camera looks at (2, 1), so the world's origin lies 2 units to the left of the centre
    // (540 pixels) and 1 unit below it (270 pixels, added because y runs down).
    EXPECT_EQ(seen[0].origin, (Vec2{960 - 540, 540 + 270}));

    const WorldMapping mapping = camera.GetComponent<Camera2D>()->Mapping(1920, 1080);
    EXPECT_EQ(mapping.ToTarget({2.0f, 1.0f}), (Vec2{960, 540}));
    // One unit right and one unit up from the centre of the target is (2, 1) + (1, 1), which
    // checks that ToWorld undoes both the offset and the turned y axis.
    EXPECT_EQ(mapping.ToWorld({960 + 270, 540 - 270}), (Vec2{3.0f, 2.0f}));
}

// The canvas sits centred, as large as fits; what reaches past it (backgrounds, covers)
// is drawn over the rest of the target rather than cut off at the canvas.
TEST_F(RenderSystemTest, TheCanvasSitsCentredAndItsDrawingsReachTheWholeTarget) {
    renderer.Resize(1024, 768);
    Add(world.CreateObject("Ui"), "ui", DrawSpace::Canvas);
    Draw();
    ASSERT_EQ(seen.size(), 1u);
    // The smaller of 1024 / 1920 = 0.533 and 768 / 1080 = 0.711 wins, so the width is filled and
    // the height has room to spare.
    EXPECT_FLOAT_EQ(seen[0].scale, 1024.0f / 1920.0f);
    // The canvas is 1080 * 0.533 = 576 pixels high, which leaves bands of (768 - 576) / 2 = 96.
    // Its bottom edge is therefore at 96 + 576 = 672.
    EXPECT_EQ(seen[0].origin, (Vec2{0, 672}));
    const auto clips = renderer.Of(DrawCall::Clip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].dest, (RectF{0, 0, 1024, 768}));
    // The clip is lifted again after the last drawing, so it does not carry over.
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::NoClip);
}

// The battle field is framed as the canvas is: a 19.5:9 target shows more at the sides at
// the same scale, a 4:3 one as much across as 16:9 and more above and below.
TEST_F(RenderSystemTest, TheWorldViewKeepsTheSixteenByNineViewInsideEveryShape) {
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1280, 720, 720.0f / 10.8f}, {1560, 720, 720.0f / 10.8f}, {960, 720, 540.0f / 10.8f}};
    for (const auto& c : cases) {
        const WorldMapping mapping = Camera2D::Mapping({}, Camera2D::kDefaultSize, c.width, c.height);
        EXPECT_FLOAT_EQ(mapping.scale, c.scale) << c.width << "x" << c.height;
        // The 16:9 view's corners are on the target.
        const Vec2 corner = mapping.ToTarget({-9.6f, 5.4f});
        // The corner may land exactly on the edge, as at 1280x720 where 640 - 9.6 * 66.67 is 0, so
        // a little float rounding below zero is allowed.
        EXPECT_GE(corner.x, -0.01f);
        EXPECT_GE(corner.y, -0.01f);
        EXPECT_EQ(mapping.ToTarget({}), (Vec2{c.width * 0.5f, c.height * 0.5f}));
    }
}

// The list, centred on the canvas, starts at (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
// The third clip matters as much as the second: it brings back the whole target, without which
// \"after\" would still be confined to the list.
TEST_F(RenderSystemTest, ListContentIsClippedToItsViewport) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& list = canvas.CreateChild("List");
    list.AddComponent<RectTransform>().sizeDelta = {400, 300};
    list.AddComponent<ScrollList>();
    Add(list, "viewport", DrawSpace::Canvas);
    GameObject& rows = list.CreateChild("Content");
    rows.AddComponent<RectTransform>();
    Add(rows, "row", DrawSpace::Canvas);
    Add(canvas.CreateChild("After"), "after", DrawSpace::Canvas);

    Draw();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"viewport", "row", "after"}));
    const auto clips = renderer.Of(DrawCall::Clip);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].dest, (RectF{0, 0, 1920, 1080}));
    EXPECT_EQ(clips[1].dest, (RectF{760, 390, 400, 300}));
    EXPECT_EQ(clips[2].dest, (RectF{0, 0, 1920, 1080}));
}

TEST_F(RenderSystemTest, SpritesSitOnTheirPivotAtTheObjectsPlace) {
    Sprite sprite;
    sprite.name = "units/knight";
    sprite.texture = 5;
    sprite.rect = {10, 20, 200, 100};
    // Fractions of the sprite's size measured from its bottom left, so y = 0 is the bottom edge.
    sprite.pivot = {0.25f, 0.0f};
    sprite.pixelsPerUnit = 100.0f;
    assets.AddSprite(sprite);
    GameObject& knight = world.CreateObject("Knight");
    knight.SetLocalPosition({1.0f, -1.0f});
    knight.SetLocalRotation(30.0f);
    auto& drawn = knight.AddComponent<SpriteRenderer>("units/knight");
    drawn.color = Color{255, 255, 255, 200};

    Draw();
    auto textures = renderer.Of(DrawCall::Texture);
    ASSERT_EQ(textures.size(), 1u);
    // One unit is 100 pixels; the pivot is a quarter across the bottom edge.
    const Vec2 at{960 + 100, 540 + 100};
    EXPECT_EQ(textures[0].dest, (RectF{at.x - 50, at.y - 100, 200, 100}));
    // In pixels from the top left of dest: 0.25 * 200 = 50 across and the full 100 down, since the
    // pivot is on the bottom edge.
    EXPECT_EQ(textures[0].pivot, (Vec2{50, 100}));
    EXPECT_EQ(textures[0].source, sprite.rect);
    // The angle changes sign between the world, where y runs up, and the target, where it runs
    // down.
    EXPECT_FLOAT_EQ(textures[0].rotation, -30.0f);
    EXPECT_EQ(textures[0].color.a, 200);
    EXPECT_FALSE(textures[0].flipX);

    // Mirrored, it turns about the same point.
    drawn.flipX = true;
    knight.SetLocalScale({2.0f, 1.0f});
    Draw();
    textures = renderer.Of(DrawCall::Texture);
    ASSERT_EQ(textures.size(), 1u);
    // Scale 2 makes the sprite 400 wide, and mirroring moves the pivot from a quarter to three
    // quarters across: 0.75 * 400 = 300 pixels lie to its left.
    EXPECT_EQ(textures[0].dest, (RectF{at.x - 300, at.y - 100, 400, 100}));
    EXPECT_TRUE(textures[0].flipX);
}

TEST_F(RenderSystemTest, ImagesFillTheirRectangleAndPlainOnesAreRectanglesOfColour) {
    Sprite frame;
    frame.name = "ui/frame";
    frame.texture = 9;
    frame.rect = {0, 0, 30, 30};
    // Borders of 10 on a 30 by 30 sprite divide it into a grid of three by three, which is what
    // makes the panel draw in nine pieces.
    frame.borderLeft = frame.borderRight = frame.borderTop = frame.borderBottom = 10;
    assets.AddSprite(frame);
    Sprite icon;
    icon.name = "ui/icon";
    icon.texture = 9;
    icon.rect = {30, 0, 50, 100};
    assets.AddSprite(icon);

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& dim = canvas.CreateChild("Dim");
    dim.AddComponent<RectTransform>().Stretch();
    // No sprite name is given, so this image comes out as a fill and not as a texture.
    dim.AddComponent<Image>().color = {0, 0, 0, 128};
    GameObject& panel = canvas.CreateChild("Panel");
    panel.AddComponent<RectTransform>().sizeDelta = {300, 200};
    panel.AddComponent<Image>("ui/frame");
    GameObject& picture = canvas.CreateChild("Icon");
    picture.AddComponent<RectTransform>().sizeDelta = {200, 200};
    Image& fitted = picture.AddComponent<Image>("ui/icon");
    fitted.preserveAspect = true;

    Draw();
    const auto fills = renderer.Of(DrawCall::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].dest, (RectF{0, 0, 1920, 1080}));
    EXPECT_EQ(fills[0].color, (Color{0, 0, 0, 128}));
    const auto textures = renderer.Of(DrawCall::Texture);
    ASSERT_EQ(textures.size(), 10u);  // nine pieces and the icon
    EXPECT_EQ(textures[0].dest, (RectF{810, 440, 10, 10}));
    // The corners keep their 10 pixels while the middle takes up the rest of the 300 by 200 panel:
    // 280 by 180, starting 10 in from (810, 440).
    EXPECT_EQ(textures[4].dest, (RectF{820, 450, 280, 180}));
    EXPECT_EQ(textures[8].dest, (RectF{1100, 630, 10, 10}));
    // A 50 by 100 icon in a 200 by 200 square is limited by its height, so it grows to 100 by 200
    // and is centred: 960 - 50 = 910.
    EXPECT_EQ(textures[9].dest, (RectF{910, 440, 100, 200}));

    // The native size is the sprite's.
    fitted.SetNativeSize();
    EXPECT_EQ(picture.GetComponent<RectTransform>()->Size(), (Vec2{50, 100}));
}

}  // namespace
}  // namespace korvane
