#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"
#include "engine/render/owned_texture.h"
#include "engine/ui/raycast_target.h"
#include "engine/ui/text_layout.h"

namespace korvane {

class Assets;
class JsonReader;

// A text label. Its words are what players read and what scripts and tests check. Drawn
// inside its object's rectangle less the margins, aligned, optionally wrapped and
// outlined; rendered once through SDL_ttf and kept as a texture until it changes.
class Text : public ComponentOf<Text>, public Drawable, public RaycastTarget {
public:
    struct Margins {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& Value() const { return text_; }
    void SetValue(std::string text) { text_ = std::move(text); }

    float fontSize = 36.0f;  // canvas units
    Color color;
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool bold = true;
    float outlineWidth = 0.0f;  // canvas units
    Color outlineColor = Color::Black();
    bool wrap = false;
    Margins margins;
    bool raycastTarget = false;

    // Where the last drawn lines were, in the object's layout space (canvas units, x, y
    // the bottom-left corner); empty before the first draw.
    const RectF& BlockRect() const { return block_; }
    // Times the label was rendered into a texture.
    int RenderCount() const { return renders_; }

    DrawSpace Space() const override { return DrawSpace::Canvas; }
    void Draw(const DrawContext& context) override;
    bool IsRaycastTarget() const override { return raycastTarget; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

private:
    // What the texture was rendered from.
    struct Key {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int outline = 0;
        bool bold = true;
        HAlign align = HAlign::Center;
        Color fill;
        Color outlineFill;
        bool operator==(const Key&) const = default;
    };
    void Render(const DrawContext& context, const Key& key);

    std::string text_;
    OwnedTexture texture_;
    Key key_;
    // Who rendered key_ with what: a copy, or new assets, renders again.
    const Text* renderedFor_ = nullptr;
    const Assets* renderedWith_ = nullptr;
    Vec2 textureSize_;
    RectF block_;
    int renders_ = 0;
};

}  // namespace korvane
