/*
 * Drawing calls become DrawCall entries in calls, in the order made, for a test to read directly
 * or filter with Of. BeginFrame empties that list, so it holds what came since the latest frame
 * began, while the begun and ended counts keep growing. Texture handling is left to NullRenderer.
 */
#pragma once

// A renderer for the drawing and UI tests: draws nothing, remembers every call.

#include <vector>

#include "engine/render/null_renderer.h"

namespace korvane::testing_support {

// One shape for all kinds; fields a kind has no use for stay zero or default. The recorder fills
// it by position, so a change in field order must be made there too.
struct DrawCall {
    enum Kind { Texture, Geometry, Fill, Lines, Clip, NoClip };
    Kind kind;
    TextureId texture = 0;
    RectF source;
    RectF dest;  // the clip for Clip
    float rotation = 0.0f;
    Vec2 pivot;
    bool flipX = false;
    bool flipY = false;
    Color color;
    // Points for Lines, 0 for kinds other than Geometry and Lines.
    int vertices = 0;
};

class RecordingRenderer : public NullRenderer {
public:
    using NullRenderer::NullRenderer;

    void BeginFrame(Color) override {
        ++begun;
        calls.clear();
    }
    void EndFrame() override { ++ended; }
    void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float rotation, Vec2 pivot, bool flipX,
                     bool flipY, Color tint) override {
        calls.push_back({DrawCall::Texture, texture, source, dest, rotation, pivot, flipX, flipY, tint, 0});
    }
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices, Blend) override {
        DrawCall call{DrawCall::Geometry, texture, {}, {}, 0.0f, {}, false, false, {}, static_cast<int>(vertices.size())};
        // The first vertex stands for the whole call's colour; an empty call keeps the default.
        // The blend mode is not recorded.
        if (!vertices.empty()) call.color = vertices[0].color;
        geometry.assign(vertices.begin(), vertices.end());
        geometryIndices.assign(indices.begin(), indices.end());
        calls.push_back(call);
    }
    void FillRect(const RectF& rect, Color color) override {
        calls.push_back({DrawCall::Fill, 0, {}, rect, 0.0f, {}, false, false, color, 0});
    }
    void DrawLines(std::span<const Vec2> points, Color color) override {
        calls.push_back({DrawCall::Lines, 0, {}, {}, 0.0f, {}, false, false, color, static_cast<int>(points.size())});
    }
    void SetClip(const RectF* clip) override {
        // The rectangle is copied, so the caller's may go away afterwards.
        calls.push_back({clip ? DrawCall::Clip : DrawCall::NoClip, 0, {}, clip ? *clip : RectF{}, 0.0f, {}, false,
                         false, {}, 0});
    }

    std::vector<DrawCall> Of(DrawCall::Kind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls)
            if (call.kind == kind) found.push_back(call);
        return found;
    }

    std::vector<DrawCall> calls;
    // BeginFrame does not clear it.
    std::vector<Vertex> geometry;  // of the last geometry call
    std::vector<int> geometryIndices;
    int begun = 0;
    int ended = 0;
};

}  // namespace korvane::testing_support
