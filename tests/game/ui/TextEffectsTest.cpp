/*
 * Checks what the text elements and their mesh effects do to the generated vertices: links and
 * inline images in GraphicText, letter spacing with and without a shadow, the vertical gradient,
 * and localised labels. Most tests build a text on the canvas, take its mesh and compare
 * positions, colours or index ranges. Two layouts of the same glyphs occur: the mesh holds four
 * vertices per character, while the triangle stream holds six, so an index from one does not fit
 * the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "game/core/CoreUtils.h"
#include "game/data/TextUtility.h"
#include "game/ui/GradientText.h"
#include "game/ui/GraphicText.h"
#include "game/ui/TextSpacing.h"
#include "game/ui/TextSpacingWithShadow.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

class TextEffectsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UseGameAssets();
    }

    // A text node of the given size in the middle of the canvas.
    template <typename T> T& MakeText(const std::string& text, engine::Vector2 size = {800, 200}) {
        engine::GameObject& object = engine::GameObject::Create("text", &canvas->GetTransform());
        engine::GetOrAddRectTransform(object).SetSizeDelta(size);
        T& element = object.AddComponent<T>();
        element.SetFontSize(40);
        element.SetText(text);
        // Forces the layout now, so the caller gets a text whose rect is already settled.
        engine::Canvas::ForceUpdateCanvases();
        return element;
    }

    // With four vertices per character, corner k of character c is at index c * 4 + k. An index
    // past the end throws instead of reading stray memory.
    static engine::Vector2 Corner(const engine::VertexHelper& vh, int index) {
        return vh.Vertices().at(index).position;
    }

    // A click at a point of the text's own space.
    static void ClickAt(GraphicText& text, engine::Vector2 local) {
        engine::PointerEventData data;
        // Calls the click handler directly with a position converted from local to world space. No
        // raycast is involved, so whether a link fires depends on its boxes alone.
        const engine::Vector4 world = text.GetTransform().LocalToWorldMatrix() * engine::Vector4(local, 0, 1);
        data.position = engine::Vector2(world);
        text.OnPointerClick(data);
    }
};

TEST_F(TextEffectsTest, LinkShowsItsWordInBlueAndAClickInsideRaisesItsTarget) {
    GraphicText& text = MakeText<GraphicText>("去 <a href=shop>商店</a> 看看");
    std::vector<std::string> clicked;
    text.OnHrefClick().AddListener([&](const std::string& target) { clicked.push_back(target); });
    const engine::VertexHelper& mesh = text.GetMesh();

    EXPECT_EQ(text.LaidOutText(), "去 <color=#0000FF>商店</color> 看看");
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    const HrefInfo& link = text.HrefInfos()[0];
    EXPECT_EQ(link.name, "shop");
    // Tags take up no vertices. The shown text is 去, a space, 商, 店 and so on, so the link covers
    // characters 2 and 3, which are vertices 8 to 15.
    EXPECT_EQ(link.startIndex, 2 * 4) << "the link starts at the third shown character";
    EXPECT_EQ(link.endIndex, 4 * 4 - 1);
    ASSERT_EQ(link.boxes.size(), 1u);
    // The word's glyphs are blue.
    EXPECT_FLOAT_EQ(mesh.Vertices()[link.startIndex].color.b, 1.0f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[link.startIndex].color.r, 0.0f);

    ClickAt(text, link.boxes[0].Center());
    ClickAt(text, Corner(mesh, 0) + engine::Vector2(2, 2)); // on "去"
    // The second click was outside the link and must add nothing, so a single entry remains.
    EXPECT_THAT(clicked, ::testing::ElementsAre("shop"));
}

TEST_F(TextEffectsTest, LinkWrappedOntoTwoLinesHasTwoClickableBoxes) {
    // At about 40 units a character, a 300 wide line holds seven: the five plain ones and two of
    // the link. The link's other six go to the next line.
    GraphicText& text = MakeText<GraphicText>("前面的文字<a href=next>一二三四五六七八</a>", {300, 400});
    // The result is not needed; the call makes sure the mesh, and the link boxes that go with it,
    // are built.
    text.GetMesh();
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    const std::vector<engine::Rect>& boxes = text.HrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].y, boxes[1].y) << "the second box is on the line below";
    int clicks = 0;
    text.OnHrefClick().AddListener([&](const std::string&) { ++clicks; });
    ClickAt(text, boxes[0].Center());
    ClickAt(text, boxes[1].Center());
    EXPECT_EQ(clicks, 2);
}

TEST_F(TextEffectsTest, InlineImagesSitOverHiddenPlaceholdersAndArePooled) {
    GraphicText& text =
        MakeText<GraphicText>("得<quad name=Star size=40 width=1 />分<quad name=SoundOn size=40 width=1 />");
    // The image container arrives through the resource queue, read on a worker.
    for (int frame = 0; frame < 100 && !(text.ImagesPool().size() == 2 && text.ImagesPool()[1]->GetSprite());
         ++frame) {
        // Waiting lets the worker finish reading, and the frame after it lets the result be handed
        // over. The loop gives up after 100 rounds, so a sprite that never loads fails the test
        // instead of hanging it.
        engine::Resources::WaitForIdle();
        Frames(1);
    }
    const engine::VertexHelper& mesh = text.GetMesh();
    ASSERT_EQ(text.ImagesPool().size(), 2u);
    for (int placeholder : {1, 3}) {
        // The characters are 得, image, 分, image, so the placeholders are 1 and 3. For the first, v
        // is 7 and vertices 7, 6 and 5 must coincide with vertex 4: a quad folded into one point
        // covers no area.
        const int v = placeholder * 4 + 3;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Corner(mesh, v - k), Corner(mesh, v - 3))
                << "placeholder " << placeholder << " draws nothing";
        }
    }
    engine::Image& star = *text.ImagesPool()[0];
    ASSERT_NE(star.GetSprite(), nullptr);
    EXPECT_EQ(star.GetRectTransform().Size(), engine::Vector2(64, 64)) << "native size of the star";
    // The image is 64 wide and placed by its centre, so it sits 32 to the right of the folded
    // corner.
    EXPECT_FLOAT_EQ(star.GetRectTransform().AnchoredPosition().x, Corner(mesh, 1 * 4 + 3).x + 32);
    EXPECT_TRUE(star.IsEnabled());

    // The same name at the same place loads nothing again.
    const auto container = ResourcesManager::Instance()->CachedItem("Prefab/TexturePrefab/UICommon");
    ASSERT_NE(container, nullptr);
    // The count so far is the baseline; the edits below lay the text out again and must not raise
    // it.
    const int requests = container->RequestNum();
    text.SetText(text.GetText() + " ");
    EXPECT_EQ(container->RequestNum(), requests);

    text.SetText("得<quad name=Star size=40 width=1 />分");
    EXPECT_TRUE(text.ImagesPool()[0]->IsEnabled());
    // The image left without a tag is switched off but stays in the pool, which is what lets it
    // return below without a load.
    EXPECT_FALSE(text.ImagesPool()[1]->IsEnabled());

    // The tag coming back with the same sprite shows its image again, still without a reload.
    text.SetText("得<quad name=Star size=40 width=1 />分<quad name=SoundOn size=40 width=1 />");
    EXPECT_TRUE(text.ImagesPool()[1]->IsEnabled());
    EXPECT_EQ(container->RequestNum(), requests);
}

TEST_F(TextEffectsTest, AnInlineImageWithoutASpriteShowsNothing) {
    GraphicText& text = MakeText<GraphicText>("<quad name=Star size=40 width=1 />");
    for (int frame = 0; frame < 100 && !(text.ImagesPool().size() == 1 && text.ImagesPool()[0]->GetSprite());
         ++frame) {
        engine::Resources::WaitForIdle();
        Frames(1);
    }
    // The sprite has to be there first, or finding none after the change would prove nothing.
    ASSERT_NE(text.ImagesPool().at(0)->GetSprite(), nullptr);

    // A name no image container lists: neither the old sprite nor a blank box stays over the placeholder.
    text.SetText("<quad name=NoSuchSprite size=40 width=1 />");
    // Gives the lookup of the unknown name time to finish, so the checks see its final outcome.
    engine::Resources::WaitForIdle();
    Frames(2);
    EXPECT_EQ(text.ImagesPool()[0]->GetSprite(), nullptr);
    EXPECT_FALSE(text.ImagesPool()[0]->IsEnabled());

    GraphicText& fresh = MakeText<GraphicText>("<quad name=NoSuchSprite size=40 width=1 />");
    ASSERT_EQ(fresh.ImagesPool().size(), 1u);
    // Checked with no wait in between, so this covers the state before any answer about the sprite
    // has come.
    EXPECT_FALSE(fresh.ImagesPool()[0]->IsEnabled()) << "a new image waits for its sprite";
}

TEST_F(TextEffectsTest, ALinkAroundAnInlineImageEndsAtItsLastCharacter) {
    GraphicText& text = MakeText<GraphicText>("<a href=x>A<quad name=Star size=40 width=1 />B</a>CDEFGHIJ");
    text.GetMesh();
    ASSERT_EQ(text.HrefInfos().size(), 1u);
    EXPECT_EQ(text.HrefInfos()[0].startIndex, 0);
    // The placeholder counts as one character, so the link spans characters 0 to 2 and ends at
    // vertex 11; C would start at 12.
    EXPECT_EQ(text.HrefInfos()[0].endIndex, 3 * 4 - 1) << "A, the placeholder and B; not the text after";
}

TEST_F(TextEffectsTest, SpacingMovesEachLaterCharacterOfALineOneStepFurther) {
    engine::Text& text = MakeText<engine::Text>("abc\ndef");
    // Both meshes are held by value. The plain one stays the baseline even after the text gets its
    // spacing component further down.
    engine::VertexHelper plain = text.GetMesh();
    engine::VertexHelper spaced = plain;
    ASSERT_TRUE(ApplyTextSpacing(text.GetGameObject(), spaced, 1.0f));
    // Characters: a b c \n d e f; index in line: 0 1 2 3 | 0 1 2.
    const std::vector<float> steps = {0, 1, 2, 3, 0, 1, 2};
    for (std::size_t c = 0; c < steps.size(); ++c) {
        for (int k = 0; k < 4; ++k) {
            const int v = static_cast<int>(c) * 4 + k;
            EXPECT_FLOAT_EQ(Corner(spaced, v).x - Corner(plain, v).x, steps[c])
                << "character " << c << " corner " << k;
            EXPECT_FLOAT_EQ(Corner(spaced, v).y, Corner(plain, v).y);
        }
    }

    // The shadow variant spaces first, so its shadow copy follows the spaced glyphs.
    auto& effect = text.GetGameObject().AddComponent<TextSpacingWithShadow>();
    effect.SetTextSpacing(2.0f);
    std::vector<engine::UIVertex> stream;
    // The component is attached by now, so this mesh comes out already spaced and shadowed.
    text.GetMesh().GetUIVertexStream(stream);
    const engine::Vector2 distance = effect.EffectDistance();
    std::vector<engine::UIVertex> plainStream;
    plain.GetUIVertexStream(plainStream);
    // The shadow adds a second copy of each vertex, which doubles the stream.
    ASSERT_EQ(stream.size(), plainStream.size() * 2);
    // Character "f", third of its line, moves 2 steps of 2: the shadow copy first, the originals after it.
    const std::size_t f = 6 * 6;
    EXPECT_FLOAT_EQ(stream[f].position.x, plainStream[f].position.x + 4 + distance.x);
    EXPECT_FLOAT_EQ(stream[plainStream.size() + f].position.x, plainStream[f].position.x + 4);
}

TEST_F(TextEffectsTest, SplitLinesCountsTheFeedWithTheLineItEnds) {
    // The second list gives the line number of each character.
    const std::vector<Line> lines = SplitLines({U'a', U'b', U'\n', U'c'}, {0, 0, 0, 1});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].StartVertexIndex, 0);
    // Three characters, a, b and the feed, at six vertices each make 18, so c occupies 18 to 23.
    // These are stream indices, not mesh indices.
    EXPECT_EQ(lines[0].VertexCount, 18);
    EXPECT_EQ(lines[1].StartVertexIndex, 18);
    EXPECT_EQ(lines[1].EndVertexIndex, 23);
}

TEST_F(TextEffectsTest, GradientIsWhiteOnTopAndBlackBelowForEveryGlyph) {
    engine::Text& text = MakeText<engine::Text>("Hi");
    text.GetGameObject().AddComponent<GradientText>();
    std::vector<engine::UIVertex> stream;
    text.GetMesh().GetUIVertexStream(stream);
    ASSERT_GE(stream.size(), 12u);
    for (std::size_t glyph = 0; glyph < 2; ++glyph) {
        const auto begin = stream.begin() + static_cast<long>(glyph * 6);
        // Compares the highest and the lowest of a glyph's six vertices, since the gradient runs
        // over each glyph's own height. The red channel is enough to tell white from black.
        const auto [low, high] = std::minmax_element(
            begin, begin + 6, [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
        EXPECT_FLOAT_EQ(high->color.r, 1.0f);
        EXPECT_FLOAT_EQ(low->color.r, 0.0f);
    }
}

TEST_F(TextEffectsTest, ExtendedTextKeepsItsAuthoredTextOrFollowsItsId) {
    CoreUtils::SetSystemLanguage(SystemLanguage::English);
    engine::GameObject& object = engine::GameObject::Create("label", &canvas->GetTransform());
    engine::GetOrAddRectTransform(object);
    // Both objects stay inactive while they are set up, so the text or the id is already in place
    // when the component is first enabled.
    object.SetActive(false);
    auto& authored = object.AddComponent<TextExt>();
    authored.SetText("authored");
    engine::GameObject& other = engine::GameObject::Create("ok", &canvas->GetTransform());
    engine::GetOrAddRectTransform(other);
    other.SetActive(false);
    auto& localised = other.AddComponent<TextExt>();
    localised.SetTextID(7);
    object.SetActive(true);
    other.SetActive(true);
    EXPECT_EQ(authored.GetText(), "authored");
    EXPECT_EQ(localised.GetText(), "OK");

    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    // The label is refreshed explicitly after the language changes. The one without an id goes
    // through the same call and must keep its authored text.
    localised.Refresh();
    authored.Refresh();
    EXPECT_EQ(localised.GetText(), "确定");
    EXPECT_EQ(authored.GetText(), "authored");
}

} // namespace
} // namespace upright::test
