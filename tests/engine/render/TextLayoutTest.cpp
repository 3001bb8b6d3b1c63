/*
 * Lays out strings with a real CJK font and checks the resulting mesh: the quads, their place in
 * the rect, the line breaks and the colours. The layout tests build their settings through the
 * fixture and read back characters and vertices, which run in parallel: character c owns vertices
 * c * 6 to c * 6 + 5. The y axis points up, so later lines have smaller y. Further down, the
 * markup parser, the UTF-8 codec and font loading are tested directly, without a layout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/LogCapture.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// A fatal assertion in SetUp keeps the test body from running, so the tests can use the font
// without a null check of their own.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "a CJK font is a build dependency (fonts-wqy-microhei)";
    }
    // The size of 20 is repeated in the tests as Ascender(20), Descender(20) and LineHeight(20).
    // Change it here and those calls must change too.
    TextSettings Settings(Rect rect, TextAlignment alignment = TextAlignment::UpperLeft) const {
        TextSettings settings;
        settings.font = font;
        settings.fontSize = 20;
        settings.rect = rect;
        settings.alignment = alignment;
        return settings;
    }
    // Takes in every vertex, spaces included. A mesh without vertices gives the start value 1e9.
    static float MinX(const TextMesh& mesh) {
        float x = 1e9f;
        for (const UIVertex& v : mesh.vertices) {
            x = std::min(x, v.position.x);
        }
        return x;
    }
    static float MaxX(const TextMesh& mesh) {
        float x = -1e9f;
        for (const UIVertex& v : mesh.vertices) {
            x = std::max(x, v.position.x);
        }
        return x;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, SixVerticesPerCharacterWithGlyphsFromTheAtlas) {
    // Two characters, a space, two more, a space and two letters make 8. Spaces are counted and
    // have six vertices like the rest, which keeps the c * 6 indexing valid.
    const TextMesh mesh = TextLayout(Settings(Rect(0, 0, 1000, 100)), "简体 繁體 Ab");
    ASSERT_EQ(mesh.characters.size(), 8u);
    ASSERT_EQ(mesh.vertices.size(), 8u * 6u);
    EXPECT_EQ(mesh.texture, font->Atlas());
    EXPECT_EQ(mesh.lineCount, 1);
    for (std::size_t c = 0; c < mesh.characters.size(); ++c) {
        // Vertices 0 and 2 are opposite corners, lower left and upper right, so comparing these
        // two is enough to tell a real quad from a collapsed one.
        const UIVertex* q = &mesh.vertices[c * 6];
        const bool space = mesh.characters[c].codepoint == ' ';
        // Spaces are degenerate; every glyph is a real quad in reading order.
        EXPECT_EQ(q[0].position == q[2].position, space) << c;
        if (!space) {
            EXPECT_LT(q[0].position.x, q[2].position.x);
            EXPECT_LT(q[0].position.y, q[2].position.y);
            EXPECT_LT(q[0].uv.x, q[2].uv.x);
        }
        // Origins are pen positions and must grow strictly, so a space moves the pen although it
        // draws nothing.
        if (c > 0) {
            EXPECT_GT(mesh.characters[c].origin.x, mesh.characters[c - 1].origin.x);
        }
    }
    EXPECT_TRUE(font->HasCharacter(U'體'));
    EXPECT_TRUE(font->HasCharacter(U'简'));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
    // An off-origin rect that is not square shows up a swapped axis or a forgotten offset. Its
    // right and top edges are both at 500 and its centre is (300, 350).
    const Rect rect(100, 200, 400, 300);
    struct Case {
        TextAlignment alignment;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},   {TextAlignment::MiddleCenter, 1, 1},
                          {TextAlignment::LowerRight, 2, 2},  {TextAlignment::UpperCenter, 1, 0},
                          {TextAlignment::MiddleRight, 2, 1}, {TextAlignment::LowerLeft, 0, 2}};
    for (const Case& c : cases) {
        const TextMesh mesh = TextLayout(Settings(rect, c.alignment), "Hello 你好");
        const float width = mesh.preferredSize.x;
        const float left = MinX(mesh);
        // For a block 90 wide the expected left edge is 100, 300 - 45 = 255 or 500 - 90 = 410. The
        // edge is measured on glyph quads while the width comes from preferredSize, so this check
        // has a wider tolerance than the vertical ones.
        const float expectedLeft = c.column == 0   ? rect.x
                                   : c.column == 1 ? rect.Center().x - width / 2
                                                   : rect.XMax() - width;
        EXPECT_NEAR(left, expectedLeft, 3.0f) << static_cast<int>(c.alignment);
        // Vertical placement is judged by font metrics, not by glyph quads, whose height depends
        // on the letters. The descender is subtracted, so it counts as a positive distance below
        // the baseline.
        const float baseline = mesh.characters[0].origin.y;
        const float top = baseline + font->Ascender(20);
        const float bottom = baseline - font->Descender(20);
        if (c.row == 0) {
            EXPECT_NEAR(top, rect.YMax(), 1.0f);
        } else if (c.row == 2) {
            EXPECT_NEAR(bottom, rect.y, 1.0f);
        } else {
            EXPECT_NEAR((top + bottom) / 2, rect.Center().y, 1.0f);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharactersButNotBeforeClosingPunctuation) {
    // The width of 120 is six times the font size, narrow enough that both sentences must break.
    TextSettings settings = Settings(Rect(0, 0, 120, 500));
    const TextMesh english = TextLayout(settings, "one two three four five");
    EXPECT_GT(english.lineCount, 1);
    for (const TextCharacterInfo& info : english.characters) {
        // Spaces are exempt because one that ends a line may hang over the right edge. The limit
        // of 121 is the width plus one unit for rounding.
        if (info.codepoint != ' ') {
            EXPECT_LE(info.origin.x + info.advance, 121.0f);
        }
    }
    // Words stay whole: every line starts right after a space.
    for (std::size_t c = 1; c < english.characters.size(); ++c) {
        if (english.characters[c].line != english.characters[c - 1].line) {
            EXPECT_EQ(english.characters[c - 1].codepoint, U' ');
        }
    }
    const TextMesh chinese = TextLayout(settings, "这是一个没有空格的很长的中文句子，需要换行。");
    EXPECT_GT(chinese.lineCount, 2);
    for (std::size_t c = 1; c < chinese.characters.size(); ++c) {
        // A differing line number marks the first character of a new line. The comma and the full
        // stop must stay behind the character they follow, even though a break is allowed between
        // other Chinese characters.
        if (chinese.characters[c].line != chinese.characters[c - 1].line) {
            EXPECT_NE(chinese.characters[c].codepoint, U'，');
            EXPECT_NE(chinese.characters[c].codepoint, U'。');
        }
    }
    settings.wrap = false;
    EXPECT_EQ(TextLayout(settings, "one two three four five").lineCount, 1);
}

TEST_F(TextLayoutTest, LineBreaksAndLineSpacing) {
    TextSettings settings = Settings(Rect(0, 0, 500, 500));
    // Four lines: a, b, an empty one and c. Newlines keep their own character entries, so index 2
    // is b and not c, and the difference to index 0 is one line step.
    const TextMesh single = TextLayout(settings, "a\nb\n\nc");
    EXPECT_EQ(single.lineCount, 4);
    settings.lineSpacing = 2.0f;
    const TextMesh doubled = TextLayout(settings, "a\nb\n\nc");
    const float singleStep = single.characters[0].origin.y - single.characters[2].origin.y;
    const float doubleStep = doubled.characters[0].origin.y - doubled.characters[2].origin.y;
    EXPECT_NEAR(singleStep, font->LineHeight(20), 1.0f);
    EXPECT_NEAR(doubleStep, 2 * font->LineHeight(20), 1.0f);
    EXPECT_GT(doubled.preferredSize.y, single.preferredSize.y);
}

TEST_F(TextLayoutTest, ColourMarkupColoursItsCharactersAndIsNotDrawn) {
    TextSettings settings = Settings(Rect(0, 0, 500, 100));
    settings.color = Color::White();
    // Colours nest like a stack: the inner close returns to red and the outer one to the base
    // colour. Six hex digits mean full alpha, while the 80 in the eight-digit form is 128 of 255.
    const TextMesh mesh = TextLayout(settings, "a<color=#FF0000>b<color=#00ff0080>c</color>d</color>e");
    ASSERT_EQ(mesh.characters.size(), 5u);
    const Color expected[] = {Color::White(), Color(1, 0, 0, 1), Color::FromBytes(0, 255, 0, 128),
                              Color(1, 0, 0, 1), Color::White()};
    for (std::size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(mesh.vertices[c * 6].color, expected[c]) << c;
    }
    // With markup off the tags are ordinary text: 15 characters for the opening tag, 1 for the b
    // and 8 for the closing tag, 24 in all.
    settings.richText = false;
    EXPECT_EQ(TextLayout(settings, "<color=#FF0000>b</color>").characters.size(), 24u);
}

TEST(RichTextTest, ColourNamesAsTheGameTextsWriteThem) {
    const struct {
        const char* text;
        Color color;
    } cases[] = {
        {"<color=red>x</color>", Color(1, 0, 0, 1)},
        {"<color=orange>x</color>", Color::FromBytes(255, 165, 0)},
        {"<color=green>x</color>", Color::FromBytes(0, 128, 0)},
        {"<color=black>x</color>", Color(0, 0, 0, 1)},
        {"<color=white>x</color>", Color(1, 1, 1, 1)},
    };
    for (const auto& c : cases) {
        // The grey base colour equals none of the expected ones, so a name that was dropped
        // without effect would fail.
        const auto characters = ParseRichText(c.text, Color(0.5f, 0.5f, 0.5f, 1));
        ASSERT_EQ(characters.size(), 1u) << c.text << ": the tags are taken out";
        EXPECT_EQ(characters[0].color, c.color) << c.text;
    }
}

TEST(RichTextTest, MalformedMarkupStaysAsText) {
    struct Case {
        const char* text;
        const char* visible;
    };
    const Case cases[] = {
        {"<color=#GG0000>x</color>",
         "<color=#GG0000>x</color>"},             // bad colour: kept, and the close has no open
        {"<color=reddish>x", "<color=reddish>x"}, // not a colour name
        {"<color=Red>x", "<color=Red>x"},         // names are lower case
        {"a < b", "a < b"},
        {"<b>x</b>", "<b>x</b>"},
        {"<color=#112233", "<color=#112233"},
        {"</color>x", "</color>x"},
        {"<color=#112233>x", "x"}, // unclosed: colours to the end
    };
    for (const Case& c : cases) {
        // The code points that survive parsing are joined and encoded again, so the comparison
        // shows which tags were consumed and which stayed.
        std::u32string visible;
        for (const RichCharacter& character : ParseRichText(c.text, Color::White())) {
            visible.push_back(character.codepoint);
        }
        EXPECT_EQ(EncodeUtf8(visible), c.visible) << c.text;
    }
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // Each undecodable byte gives one U+FFFD, and decoding goes on at the next byte. The two-byte
    // overlong form gives two and the three-byte surrogate three, while the z after a bad byte
    // survives.
    EXPECT_EQ(DecodeUtf8("a\xE4\xB8\xADz"), U"a中z");
    EXPECT_EQ(DecodeUtf8("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");           // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // surrogate
    EXPECT_EQ(EncodeUtf8(U"繁體 😀"), "繁體 😀");
}

TEST(FontTest, MissingFontFileIsAnErrorNotACrash) {
    // The capture exists before the load, so it is there when the error is logged. The message
    // must contain the path.
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

} // namespace
} // namespace engine
