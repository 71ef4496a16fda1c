#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace korvane {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Width of a piece of text in pixels.
using MeasureText = std::function<float(std::string_view)>;

// Splits text at its line breaks and, when maxWidth > 0, between words so every line fits
// (a word wider than the line stands alone on its line).
std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureText& measure);

// Where a block of blockSize goes inside box (target pixels: x, y its top-left, y down).
RectF AlignBlock(const RectF& box, Vec2 blockSize, HAlign horizontal, VAlign vertical);
// Offset of a line inside its block.
float AlignLine(float blockWidth, float lineWidth, HAlign horizontal);

// A rough width for when no font is open (headless): half the size per character.
float ApproximateWidth(std::string_view text, float pixelSize);
// Code points in UTF-8 text.
int CodePointCount(std::string_view text);

}  // namespace korvane
