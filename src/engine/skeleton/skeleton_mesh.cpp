/*
 * Turns a posed skeleton into textured quads and hands them to the renderer. Build needs the
 * bones' World() to be up to date and fills the vertices, indices and batches; Draw and DrawGlow
 * then send a transformed and tinted copy through Submit, so one Build can be drawn several times.
 * Sprite lookups are cached by attachment index until ForgetSprites is called or the skeleton data
 * changes.
 */
#include "engine/skeleton/skeleton_mesh.h"

#include <span>

#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton.h"

namespace korvane {

// The next Build sees that the table's size no longer matches attachmentCount, makes a blank one
// and looks sprites up again.
void SkeletonMesh::ForgetSprites() { regions_.clear(); }

const SkeletonMesh::Region& SkeletonMesh::RegionOf(const RegionAttachment& attachment, const SpriteFinder& findSprite,
                                                   const Renderer& renderer) {
    Region& region = regions_[static_cast<std::size_t>(attachment.Index())];
    if (region.looked) return region;
    // Set before the result is known, so a sprite that is not found is asked for only once.
    region.looked = true;
    region.sprite = findSprite ? findSprite(attachment.sprite) : nullptr;
    if (!region.sprite) return region;
    const Sprite& sprite = *region.sprite;
    // Without a size of its own, the quad takes the sprite's: 200 x 50 pixels at 100 per unit give
    // 2 x 0.5 units. The fallback avoids dividing by 0.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    region.corners = attachment.HasSize() ? attachment.Corners(attachment.width, attachment.height)
                                          : attachment.Corners(sprite.rect.w / ppu, sprite.rect.h / ppu);
    const Vec2 size = renderer.TextureSize(sprite.texture);
    // The whole texture, kept when its size is not positive. Otherwise a rect at x 64, 32 wide, in
    // a 256 wide texture gives u 0.25 to 0.375.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (size.x > 0.0f && size.y > 0.0f) {
        u0 = sprite.rect.x / size.x;
        u1 = (sprite.rect.x + sprite.rect.w) / size.x;
        v0 = sprite.rect.y / size.y;
        v1 = (sprite.rect.y + sprite.rect.h) / size.y;
    }
    // Texture rows run downward: the picture's bottom edge is v1.
    region.uvs = {Vec2{u0, v1}, Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}};
    return region;
}

void SkeletonMesh::Build(const Skeleton& skeleton, const SpriteFinder& findSprite, const Renderer& renderer) {
    // Attachment indices have meaning only within one SkeletonData, so regions cached for another
    // must go.
    if (data_ != &skeleton.Data()) {
        data_ = &skeleton.Data();
        regions_.clear();
    }
    if (regions_.size() != static_cast<std::size_t>(data_->attachmentCount))
        regions_.assign(static_cast<std::size_t>(data_->attachmentCount), Region{});
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    const Rgba tint = Rgba::From(skeleton.color);
    for (const Slot* slot : skeleton.DrawOrder()) {
        const Attachment* attachment = slot->GetAttachment();
        if (!attachment || attachment->Type() != AttachmentType::Region) continue;
        const Rgba c{slot->color.r * tint.r, slot->color.g * tint.g, slot->color.b * tint.b, slot->color.a * tint.a};
        if (c.a <= 0.0f) continue;
        const Region& region = RegionOf(static_cast<const RegionAttachment&>(*attachment), findSprite, renderer);
        if (!region.sprite) continue;
        const TextureId texture = region.sprite->texture;
        // Only neighbours in the draw order share a batch, which keeps that order intact: textures
        // A, A, B, A make three batches.
        if (batches_.empty() || batches_.back().texture != texture)
            batches_.push_back({texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
        Batch& batch = batches_.back();
        // Indices count from the batch's first vertex, because Submit passes each batch its own
        // slice of vertices. A batch's second quad gets 4, 5, 6, 6, 7, 4.
        const int base = batch.vertexCount;
        const Affine& world = slot->GetBone().World();
        const Color color = c.ToColor();
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({world.Apply(region.corners[static_cast<std::size_t>(i)]), color,
                                 region.uvs[static_cast<std::size_t>(i)]});
        for (int i : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + i);
        batch.vertexCount += 4;
        batch.indexCount += 6;
    }
}

void SkeletonMesh::Draw(Renderer& renderer, const Affine& toTarget, float alpha) {
    Submit(renderer, toTarget, Color::White(), alpha, Blend::Over);
}

void SkeletonMesh::DrawGlow(Renderer& renderer, const Affine& toTarget, Color glow, float alpha) {
    Submit(renderer, toTarget, glow, alpha, Blend::Add);
}

void SkeletonMesh::Submit(Renderer& renderer, const Affine& toTarget, Color times, float alpha, Blend blend) {
    // Works on a copy, so the built vertices stay unchanged for the next draw.
    target_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        Color color = times == Color::White() ? v.color : v.color * times;
        if (alpha < 1.0f) color = color.WithAlpha(color.Alpha() * alpha);
        target_[i] = {toTarget.Apply(v.position), color, v.uv};
    }
    const std::span<const Vertex> vertices(target_);
    const std::span<const int> indices(indices_);
    for (const Batch& batch : batches_)
        renderer.DrawGeometry(batch.texture,
                              vertices.subspan(static_cast<std::size_t>(batch.firstVertex),
                                               static_cast<std::size_t>(batch.vertexCount)),
                              indices.subspan(static_cast<std::size_t>(batch.firstIndex),
                                              static_cast<std::size_t>(batch.indexCount)),
                              blend);
}

}  // namespace korvane
