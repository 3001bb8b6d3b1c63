/*
 * Checks revealing rich text by a count of visible characters. Well formed colour tags cost
 * nothing and are closed again wherever the cut falls, while broken ones count as text.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextReveal.h"

namespace engine {
namespace {

TEST(TextReveal, RevealsVisibleCharactersKeepingTagsClosed) {
    const std::string text = "Hi <color=#FF0000>red</color> 好!";
    // Three for "Hi ", three for "red", then the space, the multi-byte 好 and "!" make nine.
    EXPECT_EQ(VisibleCharacterCount(text), 9);
    struct Case {
        int count;
        const char* shown;
    } const cases[] = {
        {0, ""},
        {2, "Hi"},
        {3, "Hi <color=#FF0000></color>"},
        {4, "Hi <color=#FF0000>r</color>"},
        {6, "Hi <color=#FF0000>red</color>"},
        {8, "Hi <color=#FF0000>red</color> 好"},
        {9, "Hi <color=#FF0000>red</color> 好!"},
        {50, "Hi <color=#FF0000>red</color> 好!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RevealRichText(text, c.count), c.shown) << c.count;
    }
}

TEST(TextReveal, NestedAndMalformedMarkup) {
    const std::string nested = "<color=#00FF00>a<color=#0000FF80>bc</color></color>";
    EXPECT_EQ(RevealRichText(nested, 2), "<color=#00FF00>a<color=#0000FF80>b</color></color>");
    // A tag that is not well formed is text and reveals character by character.
    EXPECT_EQ(RevealRichText("<color=reddish>x", 3), "<co");
    EXPECT_EQ(RevealRichText("<color=red>xy</color>", 1), "<color=red>x</color>")
        << "a named colour is markup";
    // With the last argument false, even a well formed tag is plain text, so the one character
    // shown is its bracket.
    EXPECT_EQ(RevealRichText("<color=#FF0000>x", 1, false), "<");
}

} // namespace
} // namespace engine
