// Texts as the UI shows them: UTF-8 decoding and encoding, colour markup, and layout with the game's font
// under settings the input picks (sizes, box, wrapping, alignment, spacing).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "fuzz/FuzzSupport.h"

namespace {

using upright::fuzz::Expect;

// Decodes the text twice, as a whole and one character at a time, and requires the same result.
// Then it encodes and decodes again, comparing characters rather than bytes, because a malformed
// sequence need not come back as the same bytes.
void CheckUtf8(const std::string& text) {
    const std::u32string decoded = engine::DecodeUtf8(text);
    Expect(decoded.size() <= text.size(), "no more characters than bytes");
    std::size_t index = 0;
    std::size_t count = 0;
    while (index < text.size()) {
        const std::size_t before = index;
        const char32_t codepoint = engine::DecodeUtf8At(text, index);
        // Without progress at every step this loop would not end.
        Expect(index > before && index <= text.size(), "each character moves past at least one byte");
        // The count is tested first so that decoded is not read past its end.
        Expect(count < decoded.size() && decoded[count] == codepoint,
               "stepping decodes as the whole text does");
        ++count;
    }
    Expect(count == decoded.size(), "stepping finds every character");
    const std::string encoded = engine::EncodeUtf8(decoded);
    Expect(engine::DecodeUtf8(encoded) == decoded, "encoding keeps every decoded character");
}

void CheckMarkup(const std::string& text) {
    for (bool markup : {true, false}) {
        const auto characters = engine::ParseRichText(text, engine::Color::White(), markup);
        std::size_t previous = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            Expect(characters[i].byteIndex < text.size(), "a character comes from the text");
            // Indices must grow strictly, though tags may leave gaps between them. The first
            // character is exempt because previous starts at 0, which is also a valid first index.
            Expect(i == 0 || characters[i].byteIndex > previous, "characters keep text order");
            previous = characters[i].byteIndex;
        }
        // Only here is the number of characters known in advance; with markup on, tags can be
        // taken out of the text.
        if (!markup) {
            Expect(characters.size() == engine::DecodeUtf8(text).size(),
                   "without markup every character shows");
        }
    }
    engine::Color color;
    (void)engine::ParseHexColor(text, color);
}

// The order of these draws decides which input bytes feed which setting, so reordering them
// changes what saved inputs mean. The ranges deliberately include negative font sizes and negative
// box sizes.
void CheckLayout(FuzzedDataProvider& input, const std::string& text) {
    engine::TextSettings settings;
    settings.fontSize = input.ConsumeIntegralInRange(-4, 120);
    settings.rect =
        engine::Rect(input.ConsumeIntegralInRange(-100, 100), input.ConsumeIntegralInRange(-100, 100),
                     input.ConsumeIntegralInRange(-10, 800), input.ConsumeIntegralInRange(-10, 800));
    // The range has to stay within the values of the enum, because the cast does not check them.
    settings.alignment = static_cast<engine::TextAlignment>(input.ConsumeIntegralInRange(0, 8));
    settings.wrap = input.ConsumeBool();
    settings.richText = input.ConsumeBool();
    settings.lineSpacing = input.ConsumeFloatingPointInRange(-2.0f, 4.0f);
    settings.characterSpacing = input.ConsumeFloatingPointInRange(-20.0f, 50.0f);
    const engine::TextMesh mesh = engine::TextLayout(settings, text);
    // Each character is a quad of two triangles, so three characters need 18 vertices.
    Expect(mesh.vertices.size() == mesh.characters.size() * 6, "six vertices for every character");
    for (const auto& character : mesh.characters) {
        Expect(character.byteIndex < text.size() && character.line >= 0 && character.line < mesh.lineCount,
               "a laid-out character has its place in the text and a line");
    }
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    // Asked once before any input runs, so a missing font shows up as a broken setup and not as a
    // failure of some text.
    if (!engine::Font::Default()) {
        upright::fuzz::Broken(
            "no font to lay text out with (install fonts-wqy-microhei or set UPRIGHT_FONT_FILE)");
    }
}

UPRIGHT_FUZZ_TARGET(input) {
    // Settings come from the end of the input, so the text keeps the dictionary's tokens whole.
    const std::string text(input.text.substr(0, input.text.size() > 8 ? input.text.size() - 8 : 0));
    // The provider starts where the text stops: 20 bytes split into 12 of text and 8 of settings,
    // while 8 bytes or fewer leave the text empty and go to the settings whole.
    FuzzedDataProvider settings(input.bytes.data() + text.size(), input.bytes.size() - text.size());
    CheckUtf8(text);
    CheckMarkup(text);
    CheckLayout(settings, text);
}
