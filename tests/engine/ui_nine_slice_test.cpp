/*
 * Checks how NineSlice cuts a bordered sprite into pieces and lays them over a target rectangle.
 * Pieces come row by row from the top-left, each pairing a source area in the texture with a
 * destination area. Borders are multiplied by the given scale on the target while the source keeps
 * its own pixels. Pieces without width or height are left out, so an index means a fixed place
 * only when all nine exist.
 */
#include "engine/ui/nine_slice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvane {
namespace {

// The 30x30 sprite starts at (10, 20) rather than at 0, so a source area that leaves out the
// offset is caught.
Sprite Bordered(float left, float top, float right, float bottom) {
    Sprite sprite;
    sprite.rect = {10, 20, 30, 30};
    sprite.borderLeft = left;
    sprite.borderTop = top;
    sprite.borderRight = right;
    sprite.borderBottom = bottom;
    return sprite;
}

struct PartCase {
    int index;
    RectF source;
    RectF dest;
};

TEST(NineSliceTest, CornersKeepTheirSizeEdgesStretchOneWayAndTheCentreBoth) {
    // The centre is what the borders leave: 30 - 5 - 7 = 18 by 30 - 6 - 8 = 16 in the source, 88
    // by 46 in the target.
    const auto parts = NineSlice(Bordered(5, 6, 7, 8), {100, 200, 100, 60}, {1, 1});
    ASSERT_EQ(parts.size(), 9u);
    const PartCase cases[] = {
        {0, {10, 20, 5, 6}, {100, 200, 5, 6}},     // top-left
        {1, {15, 20, 18, 6}, {105, 200, 88, 6}},   // top edge
        {2, {33, 20, 7, 6}, {193, 200, 7, 6}},     // top-right
        {3, {10, 26, 5, 16}, {100, 206, 5, 46}},   // left edge
        {4, {15, 26, 18, 16}, {105, 206, 88, 46}}, // centre
        {5, {33, 26, 7, 16}, {193, 206, 7, 46}},   // right edge
        {6, {10, 42, 5, 8}, {100, 252, 5, 8}},     // bottom-left
        {7, {15, 42, 18, 8}, {105, 252, 88, 8}},   // bottom edge
        {8, {33, 42, 7, 8}, {193, 252, 7, 8}},     // bottom-right
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(parts[static_cast<std::size_t>(c.index)].source, c.source);
        EXPECT_EQ(parts[static_cast<std::size_t>(c.index)].dest, c.dest);
    }
}

TEST(NineSliceTest, BordersScaleWithTheTarget) {
    const auto parts = NineSlice(Bordered(5, 6, 7, 8), {0, 0, 100, 60}, {2, 0.5f});
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(parts[0].dest, (RectF{0, 0, 10, 3}));
    // Borders become 10 and 14 across, 3 and 4 down, which leaves 100 - 24 = 76 by 60 - 7 = 53.
    EXPECT_EQ(parts[4].dest, (RectF{10, 3, 76, 53}));
    EXPECT_EQ(parts[8].dest, (RectF{86, 56, 14, 4}));
    EXPECT_EQ(parts[8].source, (RectF{33, 42, 7, 8}));
}

TEST(NineSliceTest, BordersShrinkTogetherWhenTheRectangleIsTooSmall) {
    // 5 + 7 across only 6 pixels: both halve and the centre column is gone.
    const auto parts = NineSlice(Bordered(5, 6, 7, 8), {100, 200, 6, 60}, {1, 1});
    ASSERT_EQ(parts.size(), 6u);
    for (const SlicePart& part : parts) EXPECT_NE(part.source.x, 15.0f) << "a centre column piece is drawn";
    float width = 0;
    // With two columns left, the first two parts are the top row, and together they have to fill
    // all 6 pixels.
    for (int i = 0; i < 2; ++i) width += parts[static_cast<std::size_t>(i)].dest.w;
    EXPECT_EQ(width, 6.0f);
}

TEST(NineSliceTest, ASpriteBorderedOnlyLeftAndRightIsThreePieces) {
    const auto parts = NineSlice(Bordered(4, 0, 4, 0), {0, 0, 50, 20}, {1, 1});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].dest, (RectF{0, 0, 4, 20}));
    EXPECT_EQ(parts[1].dest, (RectF{4, 0, 42, 20}));
    EXPECT_EQ(parts[2].dest, (RectF{46, 0, 4, 20}));
    EXPECT_EQ(parts[1].source, (RectF{14, 20, 22, 30}));
}

TEST(NineSliceTest, PiecesMeetOnWholePixelsWithoutGapsOrOverlaps) {
    const RectF dest{10.3f, 20.6f, 99.7f, 41.45f};
    const auto parts = NineSlice(Bordered(5, 6, 7, 8), dest, {1.37f, 1.37f});
    ASSERT_EQ(parts.size(), 9u);
    for (int row = 0; row < 3; ++row) {
        // Walks the row with a running edge: a piece has to start exactly where the last one
        // ended, and the row has to end at the rounded right edge, 110.
        float x = parts[static_cast<std::size_t>(row * 3)].dest.x;
        for (int column = 0; column < 3; ++column) {
            const RectF& d = parts[static_cast<std::size_t>(row * 3 + column)].dest;
            EXPECT_EQ(d.x, x);
            EXPECT_EQ(d.x, std::round(d.x));
            EXPECT_EQ(d.y, parts[static_cast<std::size_t>(row * 3)].dest.y);
            x += d.w;
        }
        EXPECT_EQ(x, std::round(dest.x + dest.w));
    }
}

}  // namespace
}  // namespace korvane
