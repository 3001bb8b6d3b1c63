/*
 * Turns a string and its settings into glyph quads and keeps the layout between rebuilds. The
 * setters only mark the mesh dirty; OnPopulateMesh later lays the string out into m_Layout, notes
 * in m_Marked which characters carry a markup colour, and has BuildQuads emit the quads. A colour
 * change alone sets m_RecolorOnly, which lets the next rebuild skip the layout and run BuildQuads
 * on the stored one.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RichText.h"

namespace engine {

UPRIGHT_COMPONENT(Text);
namespace {
// Font::Default asks fontconfig on every call; texts without a font of their own share one lookup.
const std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    if (!font) {
        font = Font::Default();
    }
    return font;
}
} // namespace

void Text::SetText(std::string text) {
    if (text != m_Text) {
        m_Text = std::move(text);
        SetVerticesDirty();
    }
}

void Text::SetColor(const Color& color) {
    if (color == m_Color) {
        return;
    }
    // Read before the dirty call below, which would change the answer. A mesh that is already
    // dirty may be waiting for a new layout, so it must not be downgraded to a recolour.
    const bool recolor = !IsVerticesDirty() && !m_Layout.characters.empty();
    m_Color = color;
    // The base version is called by name because Text's own would clear m_RecolorOnly.
    Graphic::SetVerticesDirty();
    m_RecolorOnly = recolor;
}

// Any change other than colour comes through here and cancels a pending recolour, so the next
// rebuild lays the text out again.
void Text::SetVerticesDirty() {
    m_RecolorOnly = false;
    Graphic::SetVerticesDirty();
}

// Assigning an equal value leaves the mesh alone, which spares a new layout.
#define UPRIGHT_TEXT_SETTER(Name, member, Type)                                                              \
    void Text::Set##Name(Type value) {                                                                       \
        if (!(member == value)) {                                                                            \
            member = std::move(value);                                                                       \
            SetVerticesDirty();                                                                              \
        }                                                                                                    \
    }
UPRIGHT_TEXT_SETTER(Font, m_Font, std::shared_ptr<Font>)
UPRIGHT_TEXT_SETTER(FontSize, m_FontSize, int)
UPRIGHT_TEXT_SETTER(Alignment, m_Alignment, TextAnchor)
UPRIGHT_TEXT_SETTER(HorizontalOverflow, m_HorizontalOverflow, HorizontalWrapMode)
UPRIGHT_TEXT_SETTER(VerticalOverflow, m_VerticalOverflow, VerticalWrapMode)
UPRIGHT_TEXT_SETTER(LineSpacing, m_LineSpacing, float)
UPRIGHT_TEXT_SETTER(SupportRichText, m_RichText, bool)
UPRIGHT_TEXT_SETTER(ResizeTextForBestFit, m_BestFit, bool)
UPRIGHT_TEXT_SETTER(ResizeTextMinSize, m_MinSize, int)
UPRIGHT_TEXT_SETTER(ResizeTextMaxSize, m_MaxSize, int)
#undef UPRIGHT_TEXT_SETTER

const TextMesh& Text::Layout() {
    // Fetching the mesh first brings m_Layout up to date.
    GetMesh();
    return m_Layout;
}

// Binary search, relying on characters being in source order. An offset inside a tag gives the
// next visible character, and one past the last character gives the character count. In
// "<color=#FF0000>A</color>B", A is at byte 15 and B at 24, so offset 3 gives 0 and offset 16
// gives 1.
int Text::CharacterIndexAtByte(std::size_t byteOffset) {
    const std::vector<TextCharacterInfo>& characters = Layout().characters;
    const auto found = std::lower_bound(
        characters.begin(), characters.end(), byteOffset,
        [](const TextCharacterInfo& info, std::size_t offset) { return info.byteIndex < offset; });
    return static_cast<int>(found - characters.begin());
}

// Wrapping is off so that the current rect cannot narrow the result. Runs a full layout on each
// call and uses the set font size, not the best-fit one.
float Text::PreferredWidth() {
    TextSettings settings = MakeSettings(m_FontSize);
    settings.wrap = false;
    return TextLayout(settings, m_Text).preferredSize.x;
}

// Keeps the wrap setting, so the result depends on the rect's current width; set the width before
// asking for the height.
float Text::PreferredHeight() {
    TextSettings settings = MakeSettings(m_FontSize);
    return TextLayout(settings, m_Text).preferredSize.y;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    return m_Layout.texture ? m_Layout.texture : Texture::White();
}

// A changed atlas generation means the glyph coordinates in m_Layout may no longer match the
// font's atlas.
bool Text::MeshOutdated() const {
    return m_UsedFont && m_UsedFont->AtlasGeneration() != m_Layout.atlasGeneration;
}

TextSettings Text::MakeSettings(int fontSize) const {
    TextSettings settings;
    settings.font = m_Font ? m_Font : DefaultFont();
    settings.fontSize = std::max(1, fontSize);
    settings.rect = GetRectTransform().GetRect();
    settings.alignment = m_Alignment;
    settings.wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    settings.lineSpacing = m_LineSpacing;
    settings.richText = m_RichText;
    // Markup colours keep their own alpha; the text's alpha multiplies over all of them below.
    settings.color = Color(m_Color.r, m_Color.g, m_Color.b, 1.0f);
    return settings;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    TextSettings settings = MakeSettings(m_FontSize);
    const Rect rect = settings.rect;
    // The stored layout is reusable only if nothing it was built from has moved on: same rect,
    // same font, same atlas generation.
    if (m_RecolorOnly && rect == m_LayoutRect && settings.font == m_UsedFont && !MeshOutdated()) {
        m_RecolorOnly = false;
        BuildQuads(vh, m_LayoutDescender);
        return;
    }
    m_RecolorOnly = false;
    m_UsedFont = settings.font;
    if (m_BestFit && settings.font) {
        auto fits = [&](int size) {
            TextSettings trial = settings;
            trial.fontSize = size;
            const Vector2 need = TextLayout(trial, m_Text).preferredSize;
            // Half a unit of slack absorbs rounding. With wrapping on, only the height decides,
            // since long lines break instead of running wide.
            return need.y <= rect.height + 0.5f && (settings.wrap || need.x <= rect.width + 0.5f);
        };
        int lo = std::max(1, m_MinSize);
        int hi = std::max(lo, m_MaxSize);
        // The largest size that fits, or the minimum when none does.
        while (lo < hi) {
            // Rounds up so the search always shrinks: with lo 10 and hi 11, rounding down would
            // test 10 again and never end. From 10 to 40 the first size tried is 25; if it fits
            // the range becomes 25 to 40, otherwise 10 to 24.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        settings.fontSize = lo;
    }
    m_UsedSize = settings.fontSize;
    m_Layout = TextLayout(settings, m_Text);
    m_LayoutRect = rect;
    m_LayoutDescender = settings.font ? settings.font->Descender(settings.fontSize) : 0.0f;
    // Markup colours can never be negative, so this base tells marked-up characters from plain ones.
    const Color unmarked(-1, -1, -1, -1);
    const std::vector<RichCharacter> chars = ParseRichText(m_Text, unmarked, m_RichText);
    m_Marked.assign(m_Layout.characters.size(), false);
    for (std::size_t i = 0; i < chars.size() && i < m_Marked.size(); ++i) {
        m_Marked[i] = chars[i].color != unmarked;
    }
    BuildQuads(vh, m_LayoutDescender);
}

void Text::BuildQuads(VertexHelper& vh, float descender) const {
    const std::vector<UIVertex>& stream = m_Layout.vertices;
    const std::size_t count = std::min(m_Layout.characters.size(), stream.size() / 6);
    const Color base(m_Color.r, m_Color.g, m_Color.b, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const UIVertex* v = &stream[i * 6];
        // Six stream vertices form two triangles; indexes 3 and 5 are left out because they repeat
        // corners already taken.
        UIVertex quad[4] = {v[0], v[1], v[2], v[4]};
        const TextCharacterInfo& info = m_Layout.characters[i];
        // Truncation keeps the character's vertices (so effects can count on one quad per character)
        // but folds them onto its pen position.
        const bool cut = m_VerticalOverflow == VerticalWrapMode::Truncate &&
                         info.origin.y - descender < m_LayoutRect.y - 0.5f;
        const bool marked = i < m_Marked.size() && m_Marked[i];
        // Works on copies, so m_Layout keeps its markup colours and alpha does not build up over
        // repeated recolours. Markup alpha 0.5 under text alpha 0.5 gives 0.25 each time.
        for (UIVertex& corner : quad) {
            if (cut) {
                corner.position = info.origin;
            }
            if (!marked) {
                corner.color = base;
            }
            // The text's alpha fades marked-up characters too.
            corner.color.a *= m_Color.a;
        }
        vh.AddUIVertexQuad(quad);
    }
}

} // namespace engine
