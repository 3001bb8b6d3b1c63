#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text != m_Text) {
        m_Text = std::move(text);
        SetVerticesDirty();
    }
}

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
    GetMesh();
    return m_Layout;
}

float Text::PreferredWidth() {
    TextSettings settings = MakeSettings(m_FontSize);
    settings.wrap = false;
    return TextLayout(settings, m_Text).preferredSize.x;
}

float Text::PreferredHeight() {
    TextSettings settings = MakeSettings(m_FontSize);
    return TextLayout(settings, m_Text).preferredSize.y;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    return m_Layout.texture ? m_Layout.texture : Texture::White();
}

bool Text::MeshOutdated() const {
    return m_UsedFont && m_UsedFont->AtlasGeneration() != m_Layout.atlasGeneration;
}

TextSettings Text::MakeSettings(int fontSize) const {
    TextSettings settings;
    settings.font = m_Font ? m_Font : Font::Default();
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
    m_UsedFont = settings.font;
    const Rect rect = settings.rect;
    if (m_BestFit && settings.font) {
        auto fits = [&](int size) {
            TextSettings trial = settings;
            trial.fontSize = size;
            const Vector2 need = TextLayout(trial, m_Text).preferredSize;
            return need.y <= rect.height + 0.5f && (settings.wrap || need.x <= rect.width + 0.5f);
        };
        int lo = std::max(1, m_MinSize);
        int hi = std::max(lo, m_MaxSize);
        // The largest size that fits, or the minimum when none does.
        while (lo < hi) {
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

    const float descender = settings.font ? settings.font->Descender(settings.fontSize) : 0.0f;
    const std::vector<UIVertex>& stream = m_Layout.vertices;
    const std::size_t count = std::min(m_Layout.characters.size(), stream.size() / 6);
    for (std::size_t i = 0; i < count; ++i) {
        const UIVertex* v = &stream[i * 6];
        UIVertex quad[4] = {v[0], v[1], v[2], v[4]};
        const TextCharacterInfo& info = m_Layout.characters[i];
        // Truncation keeps the character's vertices (so effects can count on one quad per character)
        // but folds them onto its pen position.
        if (m_VerticalOverflow == VerticalWrapMode::Truncate && info.origin.y - descender < rect.y - 0.5f) {
            for (UIVertex& corner : quad) {
                corner.position = info.origin;
            }
        }
        for (UIVertex& corner : quad) {
            corner.color.a *= m_Color.a;
        }
        vh.AddUIVertexQuad(quad);
    }
}

} // namespace engine
