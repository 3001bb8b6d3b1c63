/*
 * Checks the vertices, indices and draw commands that the 2D draw list builds, without opening a
 * window. Shapes are appended in painting order, and a run of them shares one command as long as
 * texture and clip stay the same. The clip stack decides which rectangle a command carries and
 * whether a shape is recorded at all.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"

namespace engine {
namespace {

TEST(DrawList2DTest, BatchesByTextureAndClipInOrder) {
    DrawList2D list;
    auto atlas = std::make_shared<Texture>(4, 4);
    list.AddRect(Rect(0, 0, 10, 10), Color::White());
    list.AddRect(Rect(10, 0, 10, 10), Color::Black());
    list.AddImage(atlas, Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), Color::White());
    list.PushClipRect(Rect(0, 0, 50, 50));
    list.AddImage(atlas, Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), Color::White());
    list.PopClipRect();
    list.AddRect(Rect(0, 0, 1, 1), Color::White());
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_EQ(list.Commands()[0].texture, Texture::White());
    // Both rectangles use the white texture with no clip, so they share one command: 2 quads x 6
    // indices = 12.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    EXPECT_EQ(list.Commands()[1].texture, atlas);
    EXPECT_FALSE(list.Commands()[1].clipped);
    EXPECT_TRUE(list.Commands()[2].clipped);
    // 12 indices for the two rectangles, then 6 for each image, make 24. The last rectangle
    // matches the first command again but gets its own, because joining it would paint it under
    // the images.
    EXPECT_EQ(list.Commands()[3].firstIndex, 24u);
    for (std::uint32_t index : list.Indices()) {
        EXPECT_LT(index, list.Vertices().size());
    }
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.HasClip());
}

TEST(DrawList2DTest, NestedClipsIntersectAndEmptyClipsDrawNothing) {
    DrawList2D list;
    list.PushClipRect(Rect(0, 0, 100, 100));
    list.PushClipRect(Rect(50, 50, 100, 100));
    // The ranges 0 to 100 and 50 to 150 overlap from 50 to 100 on both axes, which leaves a size
    // of 50.
    EXPECT_EQ(list.CurrentClip(), Rect(50, 50, 50, 50));
    // Lies wholly outside the current clip, so the intersection is empty.
    list.PushClipRect(Rect(200, 200, 10, 10));
    list.AddRect(Rect(0, 0, 10, 10), Color::White());
    EXPECT_TRUE(list.Empty());
    list.PopClipRect();
    list.AddRect(Rect(0, 0, 10, 10), Color::White());
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].clip, Rect(50, 50, 50, 50));
    list.PopClipRect();
    list.PopClipRect();
    list.PopClipRect(); // one too many is harmless
    EXPECT_FALSE(list.HasClip());
}

TEST(DrawList2DTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(64, 64);
    sprite.rect = Rect(0, 0, 32, 32);
    sprite.border = Vector4(8, 8, 8, 8);
    DrawList2D list;
    list.AddNineSlice(sprite, Rect(100, 100, 200, 50), Color::White());
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    // The bottom-left corner cell: 8x8 pixels on screen showing the 8x8 texture corner.
    const UIVertex& bl = list.Vertices()[0];
    // Vertex 2 of a quad is the corner diagonally opposite vertex 0.
    const UIVertex& tr = list.Vertices()[2];
    EXPECT_EQ(bl.position, Vector2(100, 100));
    EXPECT_EQ(tr.position, Vector2(108, 108));
    EXPECT_FLOAT_EQ(tr.uv.x, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(tr.uv.y, 8.0f / 64.0f);
    // The centre cell spans the rest.
    const UIVertex& centerTr = list.Vertices()[4 * 4 + 2];
    // The centre is the fifth cell, so its vertices start at 4 x 4 = 16. Its far corner lies one
    // border in from the rectangle's: 100 + 200 - 8 = 292 and 100 + 50 - 8 = 142.
    EXPECT_EQ(centerTr.position, Vector2(292, 142));
    EXPECT_FLOAT_EQ(centerTr.uv.x, 24.0f / 64.0f);

    // Too small for its borders: they shrink together and nothing turns inside out.
    DrawList2D small;
    // The left and right borders ask for 8 + 8 = 16 pixels, but the rectangle is only 8 wide.
    small.AddNineSlice(sprite, Rect(0, 0, 8, 40), Color::White(), 1.0f, false);
    for (std::size_t q = 0; q < small.Vertices().size(); q += 4) {
        EXPECT_LE(small.Vertices()[q].position.x, small.Vertices()[q + 2].position.x);
        EXPECT_LE(small.Vertices()[q + 2].position.x, 8.0f);
    }
}

TEST(DrawList2DTest, QuadsAndTrianglesIgnoreIncompleteTails) {
    DrawList2D list;
    std::vector<UIVertex> five(5);
    list.AddQuads(nullptr, five);
    // Five vertices make one quad of 6 indices, and the fifth vertex is ignored.
    EXPECT_EQ(list.Indices().size(), 6u);
    std::vector<UIVertex> seven(7);
    list.AddTriangles(nullptr, seven);
    // Seven vertices make two triangles, adding 6 indices to the earlier 6.
    EXPECT_EQ(list.Indices().size(), 12u);
    const std::uint32_t badIndex[] = {0, 1, 99, 0, 1, 2};
    list.AddIndexed(nullptr, std::span<const UIVertex>(five.data(), 3), badIndex);
    EXPECT_EQ(list.Indices().size(), 15u); // the triangle with the out-of-range index is dropped
}

} // namespace
} // namespace engine
