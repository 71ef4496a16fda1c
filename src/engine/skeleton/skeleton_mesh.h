#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/affine.h"

namespace korvane {

class RegionAttachment;
class Skeleton;
class SkeletonData;

// The textured triangles of a posed skeleton: one quad per visible region attachment, in
// draw order. Positions are in skeleton units (y up); uvs come from each sprite's rect in
// its texture. Consecutive quads on the same texture share a batch, drawn with one
// DrawGeometry call.
class SkeletonMesh {
public:
    using SpriteFinder = std::function<const Sprite*(std::string_view name)>;

    // A run of quads on one texture: its vertices, and indices counted from firstVertex.
    struct Batch {
        TextureId texture = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    // Rebuilds from the skeleton's world transforms (UpdateWorldTransform first). Sprites
    // are looked up once per attachment and kept; a missing sprite hides its attachment.
    // Texture sizes come from the renderer.
    void Build(const Skeleton& skeleton, const SpriteFinder& findSprite, const Renderer& renderer);
    // Forgets the sprites found so far (the pictures were reloaded).
    void ForgetSprites();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }

    // Draws the last build: positions mapped by toTarget into target pixels, colours'
    // alpha multiplied by alpha. One DrawGeometry call per batch.
    void Draw(Renderer& renderer, const Affine& toTarget, float alpha = 1.0f);
    // Draws it again added onto what is below, its colours times glow: the figure
    // brightens by glow's colour at glow's alpha.
    void DrawGlow(Renderer& renderer, const Affine& toTarget, Color glow, float alpha = 1.0f);

private:
    // What the mesh keeps per attachment once its sprite is found.
    struct Region {
        bool looked = false;
        const Sprite* sprite = nullptr;
        std::array<Vec2, 4> corners{};  // bone space
        std::array<Vec2, 4> uvs{};
    };

    const Region& RegionOf(const RegionAttachment& attachment, const SpriteFinder& findSprite,
                           const Renderer& renderer);
    void Submit(Renderer& renderer, const Affine& toTarget, Color times, float alpha, Blend blend);

    const SkeletonData* data_ = nullptr;
    std::vector<Region> regions_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Vertex> target_;  // scratch for Draw
};

}  // namespace korvane
