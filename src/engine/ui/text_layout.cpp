/*
 * Breaks text into lines and works out where a block and its lines sit in a box. Widths come from
 * the caller's measure function, so the wrapping knows nothing of fonts. The functions keep no
 * state between calls.
 */
#include "engine/ui/text_layout.h"

namespace korvane {

int CodePointCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a two-byte "é"
    // counts once.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

float ApproximateWidth(std::string_view text, float pixelSize) {
    return 0.5f * pixelSize * static_cast<float>(CodePointCount(text));
}

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Each line break starts another paragraph, even an empty one: "a\n" gives "a" and an
        // empty line, and empty text gives one empty line.
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (maxWidth <= 0.0f || measure(paragraph) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                const std::size_t space = paragraph.find(' ', at);
                const std::string_view word =
                    paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
                at = space == std::string_view::npos ? paragraph.size() : space + 1;
                // Runs of spaces collapse in a paragraph that has to be wrapped; one that fits
                // keeps its spaces as they are.
                if (word.empty()) continue;
                const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // At one unit per character and a width of 5, "aa bb cc" becomes "aa bb" and "cc".
                // The empty test accepts a word that is too wide instead of pushing an empty line
                // before it.
                if (line.empty() || measure(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                }
            }
            // The loop pushes a line only when the next word overflows it, so the last one is
            // still waiting here.
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

RectF AlignBlock(const RectF& box, Vec2 blockSize, HAlign horizontal, VAlign vertical) {
    float x = box.x, y = box.y;
    // A block larger than its box gets a negative offset and overhangs both sides equally: 140 in
    // 100 starts 20 before the box.
    if (horizontal == HAlign::Center) x = box.x + (box.w - blockSize.x) * 0.5f;
    if (horizontal == HAlign::Right) x = box.x + box.w - blockSize.x;
    if (vertical == VAlign::Middle) y = box.y + (box.h - blockSize.y) * 0.5f;
    if (vertical == VAlign::Bottom) y = box.y + box.h - blockSize.y;
    return {x, y, blockSize.x, blockSize.y};
}

float AlignLine(float blockWidth, float lineWidth, HAlign horizontal) {
    // A line of 120 in a block of 200 is moved by 40 when centred and by 80 when right-aligned.
    if (horizontal == HAlign::Center) return (blockWidth - lineWidth) * 0.5f;
    if (horizontal == HAlign::Right) return blockWidth - lineWidth;
    return 0.0f;
}

}  // namespace korvane
