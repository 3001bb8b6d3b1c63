#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <typename C> class ComponentFields;

using TextAnchor = TextAlignment;
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 text laid out in the node's rect: font and size, colour, one of nine alignments, wrapping or
// overflowing sideways, truncated or overflowing below, line spacing, <color=#RRGGBB(AA)> markup, and an
// optional best fit that picks the largest size between minSize and maxSize that fits. The mesh has four
// vertices (six in the stream) per character of the text with its markup taken out, in text order;
// Layout() tells which source byte each character came from.
class Text : public Graphic {
public:
    std::string_view TypeName() const override { return "Text"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Text>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeTextFields(ComponentFields<C>& fields);

    const std::string& GetText() const { return m_Text; }
    virtual void SetText(std::string text);
    // Font::Default() when none is set.
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool rich);
    bool ResizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int ResizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int size);

    // The last layout (characters with their source bytes, atlas, preferred size); built on demand.
    const TextMesh& Layout();
    // The size the text would take with the current settings, for sizing its rect.
    float PreferredWidth();
    float PreferredHeight();
    // The font size best fit chose in the last layout (the font size without best fit).
    int CachedFontSize() const { return m_UsedSize; }

    std::shared_ptr<Texture> MainTexture() const override;

protected:
    bool MeshOutdated() const override;
    void OnPopulateMesh(VertexHelper& vh) override;
    TextSettings MakeSettings(int fontSize) const;

    std::string m_Text;

private:
    std::shared_ptr<Font> m_Font;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;

    TextMesh m_Layout;
    std::shared_ptr<Font> m_UsedFont;
    int m_UsedSize = 0;
};

} // namespace engine
