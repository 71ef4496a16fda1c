#include "engine/skeleton/skeleton_mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"
#include "vec2_near.h"

namespace korvane {
namespace {

// Keeps what is drawn; textures have the sizes the test gives them.
class GeometryRecorder : public Renderer {
public:
    // Owns copies of the vertices and indices, since the spans given to DrawGeometry own nothing
    // and may not outlive the call.
    struct Call {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    std::map<TextureId, Vec2> sizes;
    std::vector<Call> calls;

    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    TextureId CreateTexture(SDL_Surface*) override { return 0; }
    TextureId CreateBlankTexture(int, int) override { return 0; }
    bool UpdateTexture(TextureId, const RectI&, const std::uint8_t*, int) override { return true; }
    void DestroyTexture(TextureId) override {}
    // A texture that is not in sizes reports a zero size, the case in which the uvs have to cover
    // the whole texture.
    Vec2 TextureSize(TextureId texture) const override {
        const auto it = sizes.find(texture);
        return it == sizes.end() ? Vec2{} : it->second;
    }
    void BeginFrame(Color) override {}
    void DrawTexture(TextureId, const RectF&, const RectF&, float, Vec2, bool, bool, Color) override {}
    // The blend mode is dropped, so no test here can check it.
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices, Blend) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void FillRect(const RectF&, Color) override {}
    void DrawLines(std::span<const Vec2>, Color) override {}
    void SetClip(const RectF*) override {}
    void EndFrame() override {}
    bool SavePng(const std::string&, std::string& why) override {
        why = "records only";
        return false;
    }
};

// Sprites by name, as an atlas would give them.
class SpriteTable {
public:
    // The rect is in texture pixels. The pixels per unit count only for an attachment without a
    // size of its own: the card below is 2 x 1 units although 64 x 32 pixels at 100 per unit would
    // make it 0.64 x 0.32.
    void Add(const std::string& name, TextureId texture, RectF rect, float ppu = 100.0f) {
        Sprite sprite;
        sprite.name = name;
        sprite.texture = texture;
        sprite.rect = rect;
        sprite.pixelsPerUnit = ppu;
        sprites_[name] = sprite;
    }
    // The finder refers to this table, which must outlive it. The sprite pointers it returns lead
    // into a std::map, whose elements stay in place when others are added.
    SkeletonMesh::SpriteFinder Finder() {
        return [this](std::string_view name) -> const Sprite* {
            ++lookups;
            const auto it = sprites_.find(std::string(name));
            return it == sprites_.end() ? nullptr : &it->second;
        };
    }
    // Counts each question, also those without an answer, and runs on across all finders made from
    // this table.
    int lookups = 0;

private:
    std::map<std::string, Sprite> sprites_;
};

using testing_support::ExpectNear;

// A 2 x 1 card centred half a unit along a bone at (1, 2) that points up.
constexpr const char* kCard = R"({
  "bones": [ { "name": "root", "children": [ { "name": "arm", "pos": [1, 2], "angle": 90 } ] } ],
  "slots": [ { "name": "card", "bone": "arm", "attachment": "card", "color": "#ff8000" } ],
  "skins": { "default": { "card": { "card": { "sprite": "fig/card", "pos": [0.5, 0], "size": [2, 1] } } } }
})";

TEST(SkeletonMeshTest, OneAttachmentMakesOneQuadWithItsSpritesUvs) {
    Skeleton skeleton(SkeletonLoader::FromText(kCard, "card.json"));
    // Halves the red alone: the slot's 255 becomes 255 * 128 / 255 = 128, its green of 128 is
    // multiplied by one, and its blue is 0 already.
    skeleton.color = Color{128, 255, 255, 255};
    skeleton.UpdateWorldTransform();
    GeometryRecorder renderer;
    renderer.sizes[7] = {256, 128};
    SpriteTable sprites;
    // In a texture of 256 x 128 this rect spans u from 32 / 256 = 0.125 to 96 / 256 = 0.375 and v
    // from 64 / 128 = 0.5 to 96 / 128 = 0.75.
    sprites.Add("fig/card", 7, {32, 64, 64, 32});
    SkeletonMesh mesh;
    // Goes through the skeleton's own entry point; the tests after this one call Build on the
    // mesh.
    skeleton.BuildMesh(mesh, sprites.Finder(), renderer);

    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // Two triangles that share the diagonal from corner 0 to corner 2. The corners run
    // bottom-left, top-left, top-right, bottom-right as seen in the bone's space.
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    ASSERT_EQ(mesh.Batches().size(), 1u);
    EXPECT_EQ(mesh.Batches()[0].texture, 7u);
    // Corners in bone space (-0.5, -0.5) .. (1.5, 0.5), turned up and moved to (1, 2).
    const Vec2 positions[4] = {{1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 3.5f}, {1.5f, 3.5f}};
    // The picture's bottom edge is the bottom of its rect in the texture (rows run down).
    const Vec2 uvs[4] = {{0.125f, 0.75f}, {0.125f, 0.5f}, {0.375f, 0.5f}, {0.375f, 0.75f}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Corner 0, for example: (-0.5, -0.5) turned by 90 degrees is (0.5, -0.5), and moved by
        // (1, 2) it is (1.5, 1.5).
        ExpectNear(mesh.Vertices()[i].position, positions[i], "position " + std::to_string(i));
        ExpectNear(mesh.Vertices()[i].uv, uvs[i], "uv " + std::to_string(i));
        // Slot colour #ff8000 times the skeleton's tint (128, 255, 255).
        EXPECT_EQ(mesh.Vertices()[i].color, (Color{128, 128, 0, 255})) << i;
    }
}

TEST(SkeletonMeshTest, FlipsMirrorThePositionsNotTheUvs) {
    Skeleton skeleton(SkeletonLoader::FromText(kCard, "card.json"));
    // Set before UpdateWorldTransform, so that the world transforms are computed with the flip.
    skeleton.flipX = true;
    skeleton.UpdateWorldTransform();
    GeometryRecorder renderer;
    renderer.sizes[7] = {256, 128};
    SpriteTable sprites;
    sprites.Add("fig/card", 7, {32, 64, 64, 32});
    SkeletonMesh mesh;
    mesh.Build(skeleton, sprites.Finder(), renderer);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // Only the sign of x differs from the unflipped card, where this corner is at (1.5, 1.5). The
    // corners keep their order, so the triangles now wind the other way round.
    ExpectNear(mesh.Vertices()[0].position, {-1.5f, 1.5f}, "mirrored corner");
    ExpectNear(mesh.Vertices()[2].position, {-0.5f, 3.5f}, "mirrored corner");
    ExpectNear(mesh.Vertices()[0].uv, {0.125f, 0.75f}, "uv");
}

TEST(SkeletonMeshTest, WithoutASizeTheSpriteSetsItOverItsPixelsPerUnit) {
    const char* text = R"({
      "bones": [ { "name": "root" } ],
      "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
      "skins": { "default": { "s": { "a": { "sprite": "fig/a", "scale": [2, 1] } } } }
    })";
    Skeleton skeleton(SkeletonLoader::FromText(text, "a.json"));
    GeometryRecorder renderer;
    renderer.sizes[1] = {64, 64};
    SpriteTable sprites;
    sprites.Add("fig/a", 1, {0, 0, 64, 32}, 32.0f);  // 2 x 1 units
    SkeletonMesh mesh;
    mesh.Build(skeleton, sprites.Finder(), renderer);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // The sprite gives 64 / 32 = 2 by 32 / 32 = 1 units, and the attachment's scale of [2, 1]
    // makes that 4 x 1, centred on the root: x from -2 to 2, y from -0.5 to 0.5.
    ExpectNear(mesh.Vertices()[0].position, {-2.0f, -0.5f}, "bottom-left");
    ExpectNear(mesh.Vertices()[2].position, {2.0f, 0.5f}, "top-right");
}

// Six slots back to front: two on texture 1, one on 2, one on 1 again, one faded out and
// one whose sprite is missing.
constexpr const char* kLayers = R"({
  "bones": [ { "name": "root" } ],
  "slots": [
    { "name": "a", "bone": "root", "attachment": "a" },
    { "name": "b", "bone": "root", "attachment": "b" },
    { "name": "c", "bone": "root", "attachment": "c" },
    { "name": "gone", "bone": "root", "attachment": "a", "color": "#ffffff00" },
    { "name": "d", "bone": "root", "attachment": "d" },
    { "name": "lost", "bone": "root", "attachment": "lost" },
    { "name": "empty", "bone": "root" }
  ],
  "skins": { "default": {
    "a": { "a": { "sprite": "one/a", "size": [1, 1] } }, "b": { "b": { "sprite": "one/b", "size": [1, 1] } },
    "c": { "c": { "sprite": "two/c", "size": [1, 1] } }, "gone": { "a": { "sprite": "one/a", "size": [1, 1] } },
    "d": { "d": { "sprite": "one/d", "size": [1, 1] } }, "lost": { "lost": { "sprite": "one/none", "size": [1, 1] } } } }
})";

TEST(SkeletonMeshTest, QuadsOnOneTextureInARowShareOneDrawCall) {
    Skeleton skeleton(SkeletonLoader::FromText(kLayers, "layers.json"));
    GeometryRecorder renderer;
    renderer.sizes[1] = {128, 128};
    renderer.sizes[2] = {128, 128};
    SpriteTable sprites;
    sprites.Add("one/a", 1, {0, 0, 32, 32});
    // The left edge is at 32 of 128 pixels and the bottom edge at 32 of 128, so the bottom-left uv
    // of this sprite is (0.25, 0.25).
    sprites.Add("one/b", 1, {32, 0, 32, 32});
    sprites.Add("one/d", 1, {64, 0, 32, 32});
    sprites.Add("two/c", 2, {0, 0, 32, 32});
    SkeletonMesh mesh;
    mesh.Build(skeleton, sprites.Finder(), renderer);
    // The quads of a, b, c and d. "gone" has an alpha of 0, "lost" finds no sprite and "empty" has
    // no attachment, so none of them adds vertices.
    EXPECT_EQ(mesh.QuadCount(), 4);
    // "d" is on the same texture as "a" and "b" but cannot join their batch: "c" is drawn in
    // between, and back-to-front order must hold.
    ASSERT_EQ(mesh.Batches().size(), 3u);
    EXPECT_EQ(mesh.Batches()[0].texture, 1u);
    EXPECT_EQ(mesh.Batches()[0].vertexCount, 8);
    EXPECT_EQ(mesh.Batches()[1].texture, 2u);
    EXPECT_EQ(mesh.Batches()[2].texture, 1u);
    // Every quad's sprite is looked up once, however many frames are built.
    const int lookups = sprites.lookups;
    // Each round passes a new finder, so the remembered sprites belong to the mesh. The miss is
    // remembered too: asking for "one/none" again would raise the count.
    for (int i = 0; i < 5; ++i) mesh.Build(skeleton, sprites.Finder(), renderer);
    EXPECT_EQ(sprites.lookups, lookups);
    // After this the next Build asks for all of its sprites once more, which doubles the count.
    mesh.ForgetSprites();
    mesh.Build(skeleton, sprites.Finder(), renderer);
    EXPECT_EQ(sprites.lookups, 2 * lookups);

    // Drawn: one call per batch, indices counted within the batch, positions mapped.
    const Affine toTarget{100.0f, 0.0f, 0.0f, -100.0f, 960.0f, 540.0f};
    mesh.Draw(renderer, toTarget, 0.5f);
    ASSERT_EQ(renderer.calls.size(), 3u);
    const std::size_t vertexCounts[3] = {8, 4, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& call = renderer.calls[i];
        EXPECT_EQ(call.texture, mesh.Batches()[i].texture);
        ASSERT_EQ(call.vertices.size(), vertexCounts[i]);
        // Six indices for every four vertices: 12 for the first batch and 6 for each of the
        // others.
        EXPECT_EQ(call.indices.size(), vertexCounts[i] / 4 * 6);
        // Indices start again at 0 in each call. The second batch's vertices come after the first
        // eight in the mesh, yet its indices must stay below 4.
        for (int index : call.indices) EXPECT_LT(static_cast<std::size_t>(index), call.vertices.size());
        EXPECT_EQ(call.vertices[0].color.a, 128);  // half the group's alpha
    }
    // x is 100 * -0.5 + 960 = 910 and y is -100 * -0.5 + 540 = 590; the negative factor turns y up
    // into rows running down.
    ExpectNear(renderer.calls[0].vertices[0].position, {910.0f, 590.0f}, "(-0.5, -0.5) in target pixels");
    ExpectNear(renderer.calls[0].vertices[2].position, {1010.0f, 490.0f}, "(0.5, 0.5) in target pixels");
    // Each call's uvs are its own sprite's.
    ExpectNear(renderer.calls[0].vertices[4].uv, {0.25f, 0.25f}, "one/b bottom-left");
}

TEST(SkeletonMeshTest, ChangedDrawOrderChangesTheBatches) {
    Skeleton skeleton(SkeletonLoader::FromText(kLayers, "layers.json"));
    // No sizes are set here, so each texture reports zero.
    GeometryRecorder renderer;
    SpriteTable sprites;
    sprites.Add("one/a", 1, {0, 0, 32, 32});
    sprites.Add("one/b", 1, {32, 0, 32, 32});
    sprites.Add("one/d", 1, {64, 0, 32, 32});
    sprites.Add("two/c", 2, {0, 0, 32, 32});
    auto& order = skeleton.DrawOrder();
    std::swap(order[2], order[4]);  // c after d: one, one, one, two
    SkeletonMesh mesh;
    mesh.Build(skeleton, sprites.Finder(), renderer);
    // "gone" still stands between "d" and "c" in the order, but without a quad it does not split a
    // batch.
    ASSERT_EQ(mesh.Batches().size(), 2u);
    // Three quads of four vertices.
    EXPECT_EQ(mesh.Batches()[0].vertexCount, 12);
    // No texture size known: the whole texture.
    ExpectNear(mesh.Vertices()[1].uv, {0.0f, 0.0f}, "top-left");
    ExpectNear(mesh.Vertices()[3].uv, {1.0f, 1.0f}, "bottom-right");
}

}  // namespace
}  // namespace korvane
