/*
 * Draws a label from a cached texture. Each draw folds the text, style and target scale into a
 * Key, and the text is wrapped, rendered through SDL_ttf and composed into one texture only when
 * that key, the label's identity or the assets differ from last time. The finished block is then
 * aligned in the object's rectangle and tinted. Because the key is compared on every draw, setters
 * and JSON reading just change fields and need not invalidate anything.
 */
#include "engine/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/json_fields.h"
#include "engine/ui/rect_transform.h"

namespace korvane {
namespace {

// Always opaque: transparency is applied as a tint at draw time, so fading a label does not render
// it again.
SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, 255}; }

// Limits of what is rasterized: a font taller than half the reference screen, a wrap
// wider than any screen, or a block of more pixels than a 4096 square is refused.
constexpr float kLargestFontPixels = 540.0f;
constexpr float kWidestWrapPixels = 16384.0f;
constexpr float kWidestOutlinePixels = 64.0f;
// 16,777,216 pixels, or 64 MiB at four bytes each.
constexpr long long kMostBlockPixels = 4096LL * 4096LL;

// A drawn size in pixels from 1 to most (not a number: 1).
float Pixels(float size, float most) { return size >= 1.0f ? std::min(size, most) : 1.0f; }

// One line rendered, outlined when outline > 0; null for an empty line.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& line, int outline, Color fill, Color outlineFill) {
    // SDL_ttf reports text of zero width as an error, so empty lines are not passed to it.
    if (line.empty()) return nullptr;
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font, line.c_str(), ToSdl(fill));
    if (!inner || outline <= 0) return inner;
    TTF_SetFontOutline(font, outline);
    SDL_Surface* outer = TTF_RenderUTF8_Blended(font, line.c_str(), ToSdl(outlineFill));
    // The outline is a setting of the font itself; left on, it would change later measuring and
    // rendering with the same font.
    TTF_SetFontOutline(font, 0);
    // If the outline cannot be rendered, the plain fill is used alone.
    if (!outer) return inner;
    // The outlined surface has a border of outline pixels on each side, so the fill is shifted by
    // that much to sit in its middle.
    SDL_Rect at{outline, outline, inner->w, inner->h};
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(inner, nullptr, outer, &at);
    SDL_FreeSurface(inner);
    return outer;
}

}  // namespace

void Text::Draw(const DrawContext& context) {
    if (text_.empty()) {
        // The key and texture stay, so putting the same text back does not render it again.
        block_ = {};
        return;
    }
    const CanvasPlacement placement = RectTransform::PlacementOf(Object());
    const RectF& rect = placement.rect;
    // Layout y grows upwards, so the bottom margin moves the origin. Margins larger than the
    // rectangle give an empty box, not a negative size.
    const RectF box{rect.x + margins.left, rect.y + margins.bottom, std::max(0.0f, rect.w - margins.left - margins.right),
                    std::max(0.0f, rect.h - margins.top - margins.bottom)};

    // Rendered at the target's pixel size; the object's own scale only stretches it.
    Key key;
    key.text = text_;
    // A font size of 36 at a scale of 1.5 is rendered at 54 pixels.
    key.pixelSize = static_cast<int>(std::lround(Pixels(fontSize * context.scale, kLargestFontPixels)));
    // 0 means no wrapping. A wrapped label in a box of no width gets 1 from Pixels, so it does not
    // turn into an unwrapped one.
    key.wrapWidth = wrap ? static_cast<int>(Pixels(box.w * context.scale, kWidestWrapPixels)) : 0;
    // Any outline above 0 is at least one pixel wide: 0.3 gives 1, so thin outlines do not vanish
    // at small scales.
    key.outline = outlineWidth > 0.0f
                      ? static_cast<int>(std::lround(Pixels(outlineWidth * context.scale, kWidestOutlinePixels)))
                      : 0;
    key.bold = bold;
    key.align = align;
    // Without an outline the texture is white and tinted, so colour changes cost nothing.
    key.fill = key.outline > 0 ? color.WithAlpha(1.0f) : Color::White();
    key.outlineFill = key.outline > 0 ? outlineColor.WithAlpha(1.0f) : Color::White();
    if (!(key == key_) || renderedFor_ != this || renderedWith_ != &context.assets) Render(context, key);

    // The block, aligned in the box; a top-down frame for the alignment, then back up.
    const Vec2 size = textureSize_ / context.scale;
    const RectF down = AlignBlock({box.x, 0.0f, box.w, box.h}, size, align, valign);
    // With a box at y 10 and 100 high, a block 20 high at the top has down.y 0 and lands at 10 +
    // 100 - 0 - 20 = 90.
    block_ = {down.x, box.y + box.h - down.y - down.h, size.x, size.y};

    const TextureId texture = texture_.Get();
    // Checked after block_ is set, so BlockRect holds the layout even when there is no texture to
    // draw.
    if (!texture) return;
    // An outlined texture already holds both colours, so only the alpha is applied; a white one
    // takes its colour here.
    const Color tint = key.outline > 0 ? Color::White().WithAlpha(color.Alpha() * context.alpha)
                                       : color.WithAlpha(color.Alpha() * context.alpha);
    if (tint.a == 0) return;
    const TargetQuad quad = placement.Quad(block_, context);
    context.renderer.DrawTexture(texture, {0.0f, 0.0f, textureSize_.x, textureSize_.y}, quad.dest, quad.rotation,
                                 quad.pivot, quad.flipX, quad.flipY, tint);
}

void Text::Render(const DrawContext& context, const Key& key) {
    // Recorded before any work, so a render that ends without a texture is not tried again on each
    // draw, and its error is not logged each time.
    key_ = key;
    renderedFor_ = this;
    renderedWith_ = &context.assets;
    // The old texture goes first, so an early return cannot leave the previous words on screen.
    texture_.Reset();
    ++renders_;
    TTF_Font* font = context.assets.Font(key.pixelSize, key.bold);
    const float pixels = static_cast<float>(key.pixelSize);
    const auto measure = [font, pixels](std::string_view piece) {
        int w = 0, h = 0;
        // The piece is copied because SDL_ttf needs a terminated string, which a view does not
        // promise.
        if (font && TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h) == 0) return static_cast<float>(w);
        return ApproximateWidth(piece, pixels);
    };
    const std::vector<std::string> lines = WrapLines(key.text, static_cast<float>(key.wrapWidth), measure);
    const int lineSkip = font ? TTF_FontLineSkip(font) : static_cast<int>(std::lround(pixels * 1.2f));
    if (!font) {
        // Headless with no font: the size is estimated and nothing is drawn.
        float widest = 0.0f;
        for (const auto& line : lines) widest = std::max(widest, measure(line));
        textureSize_ = {widest, static_cast<float>(lineSkip * static_cast<int>(lines.size()))};
        return;
    }

    // Measured first: a block too big to hold is not drawn at all.
    long long blockWidth = 0;
    for (const auto& line : lines) blockWidth = std::max(blockWidth, static_cast<long long>(measure(line)));
    const long long blockHeight = static_cast<long long>(lineSkip) * static_cast<long long>(lines.size());
    // The outline adds to both sides. A block of 5000 x 4000 is 20,000,000 pixels and is refused;
    // the 64-bit product keeps large sizes from overflowing before the comparison.
    if ((blockWidth + 2 * key.outline) * (blockHeight + 2 * key.outline) > kMostBlockPixels) {
        Log::Error(std::string(LogMarker::Dev) + " " + Object().Path() + ": a text of " + std::to_string(blockWidth) +
                   " x " + std::to_string(blockHeight) + " pixels is too big to draw; it is left out");
        textureSize_ = {};
        return;
    }

    std::vector<SDL_Surface*> rendered;
    int width = 0, height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* surface = RenderLine(font, lines[i], key.outline, key.fill, key.outlineFill);
        // Nulls are kept for empty lines, so the index stays the line number that sets the
        // vertical position.
        rendered.push_back(surface);
        if (surface) {
            width = std::max(width, surface->w);
            height = std::max(height, static_cast<int>(i) * lineSkip + surface->h);
        }
    }
    // Counts empty lines at the end too: 3 lines with a skip of 40 and an outline of 2 need at
    // least 124 pixels.
    height = std::max(height, lineSkip * static_cast<int>(lines.size()) + 2 * key.outline);
    if (width > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (block) {
            for (std::size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                const float x = AlignLine(static_cast<float>(width), static_cast<float>(rendered[i]->w), key.align);
                SDL_Rect at{static_cast<int>(std::lround(x)), static_cast<int>(i) * lineSkip, rendered[i]->w,
                            rendered[i]->h};
                // Copies the pixels with their alpha as they are; blending onto the transparent
                // block would darken the soft edges of the glyphs.
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rendered[i], nullptr, block, &at);
            }
            texture_.Reset(context.assets, context.renderer.CreateTexture(block));
            SDL_FreeSurface(block);
        }
    }
    // SDL_FreeSurface accepts null, so the empty lines need no check.
    for (SDL_Surface* surface : rendered) SDL_FreeSurface(surface);
    textureSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void Text::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "text", text_);
    reader.Read(fields, "fontSize", fontSize);
    ReadColor(fields, "color", color, reader);
    std::string name;
    // An unknown name is reported and leaves the alignment as it was.
    if (reader.Read(fields, "align", name)) {
        if (name == "left") align = HAlign::Left;
        else if (name == "center") align = HAlign::Center;
        else if (name == "right") align = HAlign::Right;
        else reader.Fail("field \"align\" must be \"left\", \"center\" or \"right\", not \"" + name + "\"");
    }
    if (reader.Read(fields, "valign", name)) {
        if (name == "top") valign = VAlign::Top;
        else if (name == "middle") valign = VAlign::Middle;
        else if (name == "bottom") valign = VAlign::Bottom;
        else reader.Fail("field \"valign\" must be \"top\", \"middle\" or \"bottom\", not \"" + name + "\"");
    }
    reader.Read(fields, "bold", bold);
    reader.Read(fields, "outline", outlineWidth);
    ReadColor(fields, "outlineColor", outlineColor, reader);
    reader.Read(fields, "wrap", wrap);
    float m[4];
    // The order is left, top, right, bottom. The array starts uninitialised, so it is used only
    // when the read succeeds.
    if (ReadFloats(fields, "margins", m, 4, reader)) margins = {m[0], m[1], m[2], m[3]};
    reader.Read(fields, "raycastTarget", raycastTarget);
}

}  // namespace korvane
