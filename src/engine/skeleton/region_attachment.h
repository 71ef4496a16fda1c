#pragma once

#include <array>
#include <string>

#include "engine/skeleton/attachment.h"
#include "engine/vec2.h"

namespace korvane {

// A picture (a sprite) placed on its slot's bone: centred at (x, y) in bone space, turned by
// rotation degrees, scaled, and stretched to width x height units. A width or height of 0
// takes the sprite's own size over its pixels per unit.
class RegionAttachment final : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

    std::string sprite;  // "<atlas>/<sprite>"
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool HasSize() const { return width > 0.0f && height > 0.0f; }
    // Corners in bone space for a picture of w x h units: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vec2, 4> Corners(float w, float h) const;
};

}  // namespace korvane
