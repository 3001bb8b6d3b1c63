/*
 * Checks the meshes that shadow and outline make from a graphic. Both put their copies in front of
 * the original in the vertex stream, so the original is drawn last and ends up on top.
 */
#include <gtest/gtest.h>

#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class MeshEffects : public test::UIFixture {};

TEST_F(MeshEffects, ShadowDrawsAnOffsetTintedCopyUnderneath) {
    GameObject& node = Node("Label", {0, 0}, {100, 50});
    Image& image = node.AddComponent<Image>();
    Shadow& shadow = node.AddComponent<Shadow>();
    shadow.SetEffectDistance({3, -2});
    shadow.SetEffectColor(Color(0, 0, 0, 0.5f));
    std::vector<UIVertex> stream;
    image.GetMesh().GetUIVertexStream(stream);
    // One quad is six stream vertices. The shadow fills 0 to 5 and the image 6 to 11, so indices 0
    // and 6 are the same corner.
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_EQ(stream[0].position, stream[6].position + Vector2(3, -2)) << "the copy comes first, shifted";
    EXPECT_EQ(stream[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(stream[6].color, Color::White());

    shadow.SetEnabled(false);
    EXPECT_EQ(image.GetMesh().CurrentVertCount(), 4) << "switching the effect off rebuilds without it";
}

TEST_F(MeshEffects, OutlineCopiesTheTextFourTimesAroundIt) {
    GameObject& node = Node("Label", {0, 0}, {400, 80});
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("Go!");
    node.AddComponent<Outline>().SetEffectDistance({2, 2});
    std::vector<UIVertex> stream;
    text.GetMesh().GetUIVertexStream(stream);
    // Three glyphs make 18 vertices a copy. Four copies and the original give 90, with the
    // original starting at 4 * 18 = 72.
    ASSERT_EQ(stream.size(), 5u * 18u);
    const Vector2 original = stream[4 * 18].position;
    EXPECT_EQ(stream[0].position - original, Vector2(2, 2));
    EXPECT_EQ(stream[18].position - original, Vector2(2, -2));
    EXPECT_EQ(stream[36].position - original, Vector2(-2, 2));
    EXPECT_EQ(stream[54].position - original, Vector2(-2, -2));
}

} // namespace
} // namespace engine
