#pragma once
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/TextExt.h"

namespace engine {
class Image;
}

namespace upright {

// One link of a GraphicText: its target and, after layout, its vertex range (character index × 4) and
// one box per line its text occupies, in the text's local space.
struct HrefInfo {
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    std::vector<engine::Rect> boxes;
    // Where the shown text lies in the laid-out text (bytes), which the layout maps to characters.
    std::size_t startByte = 0;
    std::size_t endByte = 0;
};

// The event a link click raises, with the link's target.
using HrefClickEvent = engine::UIEvent<const std::string&>;

// A TextExt with two more tags: <quad name=N size=S width=W /> puts the sprite N inline (an image child
// over a placeholder character), and <a href=T>W</a> shows W in blue and raises OnHrefClick with T when
// W is clicked.
class GraphicText : public TextExt, public engine::IPointerClickHandler {
public:
    // Where inline sprites come from; {0} is the sprite name.
    static constexpr const char* QUAD_SPRITE_PATH = "Assets/OriginalAssets/Texture/Sprite/common/{0}.png";
    // What a quad tag is laid out as: one ideographic space, an em wide, drawn as nothing.
    static constexpr const char* QUAD_PLACEHOLDER = "\u3000";

    std::string_view TypeName() const override { return "GraphicText"; }
    static void DescribeFields(engine::ComponentFields<GraphicText>& fields) {
        DescribeTextExtFields(fields);
    }

    HrefClickEvent& OnHrefClick() { return m_OnHrefClick; }
    void SetVerticesDirty() override;
    // The text with every link tag replaced by its text in blue; records the links.
    std::string GetOutputText(const std::string& outputText);
    // Lays the inline images out for the current text: one pooled image child per quad tag.
    void UpdateQuadImage();
    void OnPointerClick(engine::PointerEventData& eventData) override;

    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    const std::vector<engine::Ref<engine::Image>>& ImagesPool() const { return m_ImagesPool; }
    // The text handed to the layout: links rewritten, quad tags replaced by placeholders.
    const std::string& LaidOutText() const { return m_LaidOutText; }

protected:
    void OnPopulateMesh(engine::VertexHelper& toFill) override;

private:
    engine::Image* ImageForQuad(std::size_t index);

    std::string m_OutputText;
    std::string m_LaidOutText;
    std::vector<engine::Ref<engine::Image>> m_ImagesPool;
    // Vertex index of the last vertex of each placeholder (character index × 4 + 3), after layout.
    std::vector<int> m_ImagesVertexIndex;
    // Byte offset of each placeholder in the laid-out text.
    std::vector<std::size_t> m_QuadBytes;
    std::vector<HrefInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
    bool m_UpdatingQuads = false;

    static std::string s_TextBuilder;
    static const std::regex m_ImageRegex;
    static const std::regex s_HrefRegex;
};

} // namespace upright
