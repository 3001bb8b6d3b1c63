/*
 * Turns text with quad and link tags into laid-out text, image children and clickable boxes, in
 * two stages. SetVerticesDirty runs UpdateQuadImage, which rewrites the links, swaps quad tags for
 * placeholders, prepares an image per tag and notes byte offsets. OnPopulateMesh later lays that
 * text out, turns the offsets into vertex indexes, moves the images to their placeholders and
 * gives the links their boxes. OnPointerClick reads those boxes, so no link answers a click
 * between UpdateQuadImage and the next mesh build.
 */
#include "game/ui/GraphicText.h"

#include <algorithm>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ObjectExtensions.h"

namespace upright {

UPRIGHT_COMPONENT(GraphicText);

// Scratch buffer shared by all instances. GetOutputText clears it before use and returns a copy,
// so nothing needs to survive in it between calls.
std::string GraphicText::s_TextBuilder;
// std::regex has no single-line flag; [\s\S] stands for "any character, line breaks included".
const std::regex
    GraphicText::m_ImageRegex(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
// Group 1 is the target, group 2 the shown text, matched lazily so that the first of two links
// ends at its own closing tag. A target with a space in it does not match, and such a tag stays in
// the text as written.
const std::regex GraphicText::s_HrefRegex(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");

namespace {
constexpr const char* LINK_OPEN = "<color=#0000FF>";
constexpr const char* LINK_CLOSE = "</color>";
} // namespace

void GraphicText::SetVerticesDirty() {
    TextExt::SetVerticesDirty();
    // Image children created below mark nothing dirty here, but be safe against re-entry.
    if (!m_UpdatingQuads) {
        m_UpdatingQuads = true;
        UpdateQuadImage();
        m_UpdatingQuads = false;
    }
}

// Copies the text between links unchanged and wraps the text of each link in colour markup. A call
// replaces the links recorded before, and their boxes with them.
std::string GraphicText::GetOutputText(const std::string& outputText) {
    m_HrefInfos.clear();
    s_TextBuilder.clear();
    std::size_t index = 0;
    for (auto match = std::sregex_iterator(outputText.begin(), outputText.end(), s_HrefRegex);
         match != std::sregex_iterator(); ++match) {
        s_TextBuilder.append(outputText, index, static_cast<std::size_t>(match->position()) - index);
        s_TextBuilder += LINK_OPEN;
        HrefInfo info;
        // Measured after the opening colour tag is appended, so the range covers the shown text
        // alone. For "Hi " followed by a link showing "go", startByte is 3 + 15 = 18 and endByte
        // is 20.
        info.startByte = s_TextBuilder.size();
        info.endByte = s_TextBuilder.size() + match->str(2).size();
        // Until the text is laid out, the indexes count bytes of the rewritten text.
        info.startIndex = static_cast<int>(info.startByte * 4);
        info.endIndex = static_cast<int>(info.endByte * 4) - 1;
        info.name = match->str(1);
        m_HrefInfos.push_back(std::move(info));
        s_TextBuilder += match->str(2);
        s_TextBuilder += LINK_CLOSE;
        index = static_cast<std::size_t>(match->position() + match->length());
    }
    // The rest after the last link, or the whole text when there is none.
    s_TextBuilder.append(outputText, std::min(index, outputText.size()));
    return s_TextBuilder;
}

// Returns the pool's image for the quad tag with this number, creating it if needed.
// UpdateQuadImage asks for 0, 1, 2 and so on, so one new child per call is enough.
engine::Image* GraphicText::ImageForQuad(std::size_t index) {
    std::erase_if(m_ImagesPool, [](const engine::Ref<engine::Image>& image) { return !image; });
    // An empty pool first takes over images that already exist under this object, so they are used
    // again instead of being doubled.
    if (m_ImagesPool.empty()) {
        for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
            m_ImagesPool.emplace_back(image);
        }
    }
    if (m_ImagesPool.size() < index + 1) {
        engine::GameObject& object = engine::GameObject::Create("QuadImage", &GetTransform());
        object.SetLayer(GetGameObject().Layer());
        engine::GetOrAddRectTransform(object);
        object.GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0));
        object.GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        object.GetTransform().SetLocalScale(engine::Vector3(1, 1, 1));
        auto& image = object.AddComponent<engine::Image>();
        // Keeps the inline image out of raycasts, so it does not take clicks meant for the text.
        image.SetRaycastTarget(false);
        m_ImagesPool.emplace_back(&image);
    }
    return m_ImagesPool[index].Get();
}

void GraphicText::UpdateQuadImage() {
    m_OutputText = GetOutputText(m_Text);
    m_ImagesVertexIndex.clear();
    m_QuadBytes.clear();
    m_LaidOutText.clear();
    std::size_t index = 0;
    std::size_t quads = 0;
    for (auto match = std::sregex_iterator(m_OutputText.begin(), m_OutputText.end(), m_ImageRegex);
         match != std::sregex_iterator(); ++match) {
        const auto position = static_cast<std::size_t>(match->position());
        m_LaidOutText.append(m_OutputText, index, position - index);
        // Read before the placeholder is appended, so this is the offset of its first byte, which
        // OnPopulateMesh looks up among the characters.
        m_QuadBytes.push_back(m_LaidOutText.size());
        m_LaidOutText += QUAD_PLACEHOLDER;
        const std::ptrdiff_t removed = static_cast<std::ptrdiff_t>(match->length()) -
                                       static_cast<std::ptrdiff_t>(std::string(QUAD_PLACEHOLDER).size());
        // A quad inside a link shortens only its end.
        for (HrefInfo& info : m_HrefInfos) {
            if (info.startByte > position) {
                info.startByte -= static_cast<std::size_t>(removed);
            }
            if (info.endByte > position) {
                info.endByte -= static_cast<std::size_t>(removed);
            }
        }
        index = position + static_cast<std::size_t>(match->length());

        // Until the layout, the index counts characters of the rewritten text as bytes.
        m_ImagesVertexIndex.push_back(static_cast<int>(position * 4 + 3));
        engine::Image* image = ImageForQuad(quads++);
        const std::string spriteName = match->str(1);
        const std::shared_ptr<engine::Sprite>& current = image->GetSprite();
        const std::string path = [&] {
            std::string p = QUAD_SPRITE_PATH;
            p.replace(p.find("{0}"), 3, spriteName);
            return p;
        }();
        // A sprite already set from the same path stays; the image remembers its path by name. It may
        // have been disabled while its tag was gone.
        if (current && image->GetGameObject().Name() == spriteName) {
            image->SetEnabled(true);
        } else {
            image->GetGameObject().SetName(spriteName);
            // Nothing shows until the sprite arrives: not the old sprite, not a blank box, and if the
            // name resolves to nothing, never.
            image->SetSprite(nullptr);
            image->SetEnabled(false);
            // The sprite may arrive after the image is gone, so the callback holds a Ref and tests
            // it instead of keeping the raw pointer.
            engine::Ref<engine::Image> target(image);
            ObjectExtensions::SetSprite(*image, path, true, [target] {
                if (target && target->GetSprite()) {
                    target->SetNativeSize();
                    target->SetEnabled(true);
                }
            });
        }
    }
    m_LaidOutText.append(m_OutputText, std::min(index, m_OutputText.size()));
    // Images left over from a text with more tags are disabled, not destroyed, and serve again
    // when tags return.
    for (std::size_t i = quads; i < m_ImagesPool.size(); ++i) {
        if (m_ImagesPool[i]) {
            m_ImagesPool[i]->SetEnabled(false);
        }
    }
}

// The base class lays out m_Text, so the rewritten text takes its place for that call and the raw
// text, tags included, comes back afterwards. Without the swap the tags themselves would reach the
// layout.
void GraphicText::OnPopulateMesh(engine::VertexHelper& toFill) {
    std::string raw = std::move(m_Text);
    m_Text = m_LaidOutText;
    TextExt::OnPopulateMesh(toFill);
    m_Text = std::move(raw);

    // The layout drops colour markup, so character indexes come from each character's source byte.
    const std::vector<engine::TextCharacterInfo>& characters = Layout().characters;
    // Finds the first character whose source byte is at or after the given one, relying on
    // characters being in byte order. An offset inside dropped markup gives the next character,
    // and one past the last gives the character count.
    auto firstCharAt = [&](std::size_t byte) {
        const auto found = std::lower_bound(
            characters.begin(), characters.end(), byte,
            [](const engine::TextCharacterInfo& c, std::size_t b) { return c.byteIndex < b; });
        return static_cast<int>(found - characters.begin());
    };
    const int count = toFill.CurrentVertCount();

    for (std::size_t i = 0; i < m_QuadBytes.size() && i < m_ImagesPool.size(); ++i) {
        // A character has four vertices: character 2 owns 8 to 11, so v is 11 and v - 3 its first.
        // A placeholder beyond the end of the mesh is skipped and its image stays where it was.
        const int v = firstCharAt(m_QuadBytes[i]) * 4 + 3;
        if (v >= count || !m_ImagesPool[i]) {
            continue;
        }
        engine::UIVertex last;
        toFill.PopulateUIVertex(last, v);
        engine::Image& image = *m_ImagesPool[i];
        engine::RectTransform& rect = image.GetRectTransform();
        // Half the width is added so that an image with a centred pivot starts at the placeholder
        // vertex instead of straddling it.
        rect.SetAnchoredPosition(engine::Vector2(last.position.x + rect.Size().x / 2, 0));
        engine::UIVertex first;
        toFill.PopulateUIVertex(first, v - 3);
        // Moves the other three corners onto the first, which leaves the placeholder's quad
        // without area, so nothing of it is drawn under the image.
        for (int k = 0; k < 3; ++k) {
            engine::UIVertex corner;
            toFill.PopulateUIVertex(corner, v - k);
            corner.position = first.position;
            toFill.SetUIVertex(corner, v - k);
        }
    }
    m_ImagesVertexIndex.clear();

    for (HrefInfo& info : m_HrefInfos) {
        info.boxes.clear();
        // For a link showing "go" as the whole text, the characters are 0 and 1, and the end
        // offset maps to 2, so the vertex range is 0 to 7.
        info.startIndex = firstCharAt(info.startByte) * 4;
        info.endIndex = firstCharAt(info.endByte) * 4 - 1;
        // The link starts beyond the mesh; it keeps no boxes and cannot be clicked.
        if (info.startIndex >= count) {
            continue;
        }
        engine::UIVertex vertex;
        toFill.PopulateUIVertex(vertex, info.startIndex);
        engine::Vector2 min = vertex.position;
        engine::Vector2 max = vertex.position;
        for (int j = info.startIndex; j < info.endIndex && j < count; ++j) {
            toFill.PopulateUIVertex(vertex, j);
            const engine::Vector2 p = vertex.position;
            if (p.x < min.x) {
                // Left of the box: the link went on on the next line.
                info.boxes.emplace_back(min.x, min.y, max.x - min.x, max.y - min.y);
                min = p;
                max = p;
            } else {
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
        }
        // Closes the box of the last line; for a link on one line this is its sole box.
        info.boxes.emplace_back(min.x, min.y, max.x - min.x, max.y - min.y);
    }
}

// Brings the click into the text's local space, where the boxes are, and raises the event for the
// first link with a box around it.
void GraphicText::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Vector2 local;
    if (!GetRectTransform().ScreenPointToLocal(eventData.position, local)) {
        return;
    }
    for (const HrefInfo& info : m_HrefInfos) {
        for (const engine::Rect& box : info.boxes) {
            if (box.Contains(local)) {
                m_OnHrefClick.Invoke(info.name);
                return;
            }
        }
    }
}

} // namespace upright
