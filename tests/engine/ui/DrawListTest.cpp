/*
 * Builds small UI trees and checks the 2D draw list or mesh they produce: order, colours, clip
 * rects, texture coordinates and text. Nodes are placed relative to the centre of the canvas, and
 * the vertices come out in screen pixels. A plain graphic has four vertices, with index 0 at the
 * lower left and index 2 at the upper right, so the nth graphic starts at index 4 * n. After
 * changing a component the tests draw again or fetch the mesh again to see the effect.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class CanvasDrawing : public test::UIFixture {
protected:
    // Starts from an empty list on each call, so the result shows the tree as it is now and
    // nothing from an earlier draw.
    DrawList2D Draw() {
        DrawList2D list;
        UISystem::BuildDrawList(list);
        return list;
    }
};

TEST_F(CanvasDrawing, DrawsDepthFirstInSiblingOrderInScreenPixels) {
    Screen::SetSize(540, 960); // canvas scale 0.5
    Canvas::ForceUpdateCanvases();
    GameObject& back = Node("Back", {0, 0}, {400, 400});
    back.AddComponent<Image>().SetColor(Color(1, 0, 0));
    GameObject& child = Node("Child", {0, 0}, {100, 100}, &back.GetTransform());
    child.AddComponent<Image>().SetColor(Color(0, 1, 0));
    GameObject& front = Node("Front", {0, 0}, {200, 200});
    front.AddComponent<Image>().SetColor(Color(0, 0, 1));

    const DrawList2D list = Draw();
    // Three graphics of four vertices each. Indices 0, 4 and 8 are their first corners, in the
    // order parent, its child, then the parent's next sibling.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].color, Color(1, 0, 0));
    EXPECT_EQ(list.Vertices()[4].color, Color(0, 1, 0));
    EXPECT_EQ(list.Vertices()[8].color, Color(0, 0, 1));
    // Back is 400 units wide at scale 0.5: 200 pixels around the screen centre (270, 480).
    EXPECT_EQ(list.Vertices()[0].position, Vector2(170, 380));
    EXPECT_EQ(list.Vertices()[2].position, Vector2(370, 580));
    EXPECT_EQ(list.Commands().size(), 1u) << "untextured graphics share one draw";
}

TEST_F(CanvasDrawing, GroupAlphaMultipliesDownTheTree) {
    GameObject& panel = Node("Panel", {0, 0}, {400, 400});
    panel.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.8f));
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Node("Inner", {0, 0}, {100, 100}, &panel.GetTransform());
    inner.AddComponent<Image>();
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);

    DrawList2D list = Draw();
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The panel has 0.8 * 0.5 = 0.4. The inner image has 1 * 0.5 * 0.5 = 0.25: group alphas
    // multiply down the tree, but the panel image's own 0.8 stays with that image.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Vertices()[4].color.a, 0.25f);

    panel.GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(Draw().Empty()) << "nothing fully transparent is drawn";
}

TEST_F(CanvasDrawing, MasksClipTheirSubTree) {
    GameObject& viewport = Node("Viewport", {0, 0}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = Node("Content", {0, 0}, {400, 100}, &viewport.GetTransform());
    content.AddComponent<Image>();
    Node("Outside", {0, 300}, {10, 10}).AddComponent<Image>();

    const DrawList2D list = Draw();
    // Neither image has a texture, so it is the change of clip rect alone that splits the drawing
    // into two commands.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_TRUE(list.Commands()[0].clipped);
    // The 200 x 200 viewport around the screen centre (540, 960) starts at (440, 860). The clip is
    // the viewport's rect, not that of the wider content.
    EXPECT_EQ(list.Commands()[0].clip, Rect(440, 860, 200, 200));
    EXPECT_FALSE(list.Commands()[1].clipped);
}

TEST_F(CanvasDrawing, ImagesSampleTheirSpriteAndFill) {
    auto texture = std::make_shared<Texture>(200, 100, Color::White());
    auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(texture));
    // The sprite takes the right half and the lower half of the 200 x 100 texture: u runs from 100
    // / 200 = 0.5 to 1 and v from 0 to 50 / 100 = 0.5.
    sprite->rect = Rect(100, 0, 100, 50);
    GameObject& node = Node("Bar", {0, 0}, {400, 100});
    Image& image = node.AddComponent<Image>();
    image.SetSprite(sprite);

    DrawList2D list = Draw();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, texture);
    EXPECT_EQ(list.Vertices()[0].uv, Vector2(0.5f, 0));
    EXPECT_EQ(list.Vertices()[2].uv, Vector2(1, 0.5f));

    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    list = Draw();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // A quarter of 400 is 100 pixels. The texture range is cut in the same proportion, 0.5 + 0.5 *
    // 0.25 = 0.625, so the picture is cropped and not squeezed.
    EXPECT_EQ(list.Vertices()[2].position.x - list.Vertices()[0].position.x, 100);
    EXPECT_FLOAT_EQ(list.Vertices()[2].uv.x, 0.625f);

    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.5f);
    const VertexHelper& mesh = image.GetMesh();
    // Summing triangle areas by cross product makes the check independent of how the sweep is cut
    // into triangles and of their winding. Half of 400 * 100 is 20000.
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.Indices().size(); i += 3) {
        const Vector2 a = mesh.Vertices()[mesh.Indices()[i]].position;
        const Vector2 b = mesh.Vertices()[mesh.Indices()[i + 1]].position;
        const Vector2 c = mesh.Vertices()[mesh.Indices()[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 400 * 100 / 2, 1) << "half a sweep covers half the rect";

    image.SetType(Image::Type::Simple);
    // The native size is that of the sprite's rect, 100 x 50, not that of the whole texture.
    image.SetNativeSize();
    EXPECT_EQ(GetOrAddRectTransform(node).Size(), Vector2(100, 50));
}

TEST_F(CanvasDrawing, SlicedImagesKeepTheirCorners) {
    auto texture = std::make_shared<Texture>(30, 30, Color::White());
    auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(texture));
    // Borders of 10 on a 30 x 30 sprite leave a middle of 10 x 10 and give nine patches with four
    // vertices each. The first patch is a corner and must stay 10 x 10 although the node is 300 x
    // 90.
    sprite->border = {10, 10, 10, 10};
    GameObject& node = Node("Panel", {0, 0}, {300, 90});
    Image& image = node.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    const VertexHelper& mesh = image.GetMesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 9 * 4);
    EXPECT_EQ(mesh.Vertices()[2].position - mesh.Vertices()[0].position, Vector2(10, 10)) << "corner size";
    // Leaving out the centre patch drops four vertices, from 36 to 32.
    image.SetFillCenter(false);
    EXPECT_EQ(image.GetMesh().CurrentVertCount(), 8 * 4);
}

TEST_F(CanvasDrawing, RawImagesShowTheirUvRect) {
    auto texture = std::make_shared<Texture>(64, 32, Color::White());
    GameObject& node = Node("Gif", {0, 0}, {10, 10});
    RawImage& raw = node.AddComponent<RawImage>();
    raw.SetTexture(texture);
    // Half of the 64-pixel width and the full height are shown, so the native size becomes 32 x
    // 32.
    raw.SetUvRect(Rect(0, 0, 0.5f, 1));
    raw.SetNativeSize();
    EXPECT_EQ(GetOrAddRectTransform(node).Size(), Vector2(32, 32));
    const DrawList2D list = Draw();
    EXPECT_EQ(list.Commands()[0].texture, texture);
    EXPECT_EQ(list.Vertices()[2].uv, Vector2(0.5f, 1));
}

// Records the stream it was given and paints every glyph's top vertices white.
class TopWhite : public Component, public IMeshModifier {
public:
    std::size_t streamSize = 0;
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        streamSize = stream.size();
        // A glyph takes six stream vertices, two triangles. Its two top corners fill positions 1,
        // 2 and 3 because one of them belongs to both triangles, and both copies need the colour.
        for (std::size_t i = 0; i < stream.size(); i += 6) {
            stream[i + 1].color = stream[i + 2].color = stream[i + 3].color = Color::White();
        }
        // Without the clear the rewritten triangles would be added to the original quads instead
        // of replacing them.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(CanvasDrawing, TextColourMarkupReachesTheVertexColours) {
    GameObject& node = Node("Label", {0, 0}, {800, 200});
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetColor(Color(0, 0, 0, 0.5f));
    text.SetText("a<color=#FF0000>b</color><color=#00FF0080>c</color>");

    DrawList2D list = Draw();
    ASSERT_EQ(list.Vertices().size(), 12u) << "four vertices per character, tags taken out";
    EXPECT_EQ(list.Vertices()[0].color, Color(0, 0, 0, 0.5f));
    // Markup replaces the colour, but its alpha is multiplied by the text's: 1 * 0.5 for b and 128
    // / 255 * 0.5, about 0.25, for c.
    EXPECT_EQ(list.Vertices()[4].color, Color(1, 0, 0, 0.5f)) << "the text's alpha fades marked-up text too";
    EXPECT_NEAR(list.Vertices()[8].color.g, 1.0f, 1e-6);
    EXPECT_NEAR(list.Vertices()[8].color.a, 0.5f * 128 / 255, 1e-3);
    EXPECT_EQ(list.Commands()[0].texture, text.Layout().texture);
    // The a takes one byte and the opening tag 15, so b starts at byte 16 of the source string.
    EXPECT_EQ(text.Layout().characters[1].byteIndex, 16u) << "characters know their source bytes";

    TopWhite& modifier = node.AddComponent<TopWhite>();
    // Marks the mesh as outdated, so that the next draw runs the modifier just added.
    text.SetVerticesDirty();
    list = Draw();
    EXPECT_EQ(modifier.streamSize, 18u) << "six stream vertices per character";
    // Going through the stream gives each triangle its own vertices, so three characters now need
    // 18 and not 12.
    ASSERT_EQ(list.Vertices().size(), 18u);
    // The white is fully opaque: the text's alpha of 0.5 is not applied again after the modifier.
    EXPECT_EQ(list.Vertices()[1].color, Color::White()) << "a modifier's colours stand as it wrote them";
    EXPECT_EQ(list.Vertices()[0].color, Color(0, 0, 0, 0.5f));
}

TEST_F(CanvasDrawing, TextWrapsTruncatesAndFitsBest) {
    GameObject& node = Node("Label", {0, 0}, {200, 60});
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("one two three four five six");
    const TextMesh& wrapped = text.Layout();
    EXPECT_GT(wrapped.lineCount, 1);
    // Lines below the rect fold onto their pen position and draw nothing.
    const VertexHelper& mesh = text.GetMesh();
    // The second to last and the last vertex are different corners of the final glyph's quad. They
    // coincide only if that quad has collapsed.
    const UIVertex& last = mesh.Vertices()[mesh.Vertices().size() - 2];
    EXPECT_EQ(last.position, mesh.Vertices().back().position);

    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.Layout().lineCount, 1);

    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(8);
    text.SetResizeTextMaxSize(60);
    // The cached size is a result of the layout, so the layout has to run before it is read.
    text.Layout();
    // The words did not fit the height at size 40, so the best fit must lie below it and not under
    // the minimum of 8. The laid-out text may exceed the height of 60 by half a unit.
    EXPECT_LT(text.CachedFontSize(), 40);
    EXPECT_GE(text.CachedFontSize(), 8);
    EXPECT_LE(text.Layout().preferredSize.y, 60.5f);
}

} // namespace
} // namespace engine
