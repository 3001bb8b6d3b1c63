#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UIVertex.h"

namespace engine {

struct TextMesh;

// One draw of the 2D layer: a run of indexed triangles sharing a texture and a clip rectangle.
struct DrawCommand2D {
    std::shared_ptr<Texture> texture; // never null: untextured draws use Texture::White()
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// What the UI draws on top of the 3D scene in one frame: triangles in screen pixels (origin
// bottom-left, y up), batched by texture and clip rectangle in the order they were added.
// Later additions draw over earlier ones.
class DrawList2D {
public:
    // Forgets everything added (done by the render system at the start of each frame's 2D pass).
    void Clear();

    // Clips what follows to a rectangle in screen pixels, intersected with the current clip.
    void PushClipRect(const Rect& rect);
    // Returns to the clip in force before the matching PushClipRect.
    void PopClipRect();
    // True while a clip rectangle is in force; CurrentClip is then that rectangle.
    bool HasClip() const { return !m_ClipStack.empty(); }
    Rect CurrentClip() const { return m_ClipStack.empty() ? Rect() : m_ClipStack.back(); }

    // A solid rectangle.
    void AddRect(const Rect& rect, Color color);
    // A textured rectangle showing the uv region (0..1, bottom-left origin) tinted by colour.
    void AddImage(const std::shared_ptr<Texture>& texture, const Rect& rect, const Rect& uv, Color color);
    // A sprite's region stretched over the rectangle (its border ignored).
    void AddSprite(const Sprite& sprite, const Rect& rect, Color color);
    // A sprite drawn nine-slice: corners keep their size (times borderScale), edges stretch along one
    // axis, the centre in both (left out when fillCenter is false). Borders shrink to fit small rects.
    void AddNineSlice(const Sprite& sprite, const Rect& rect, Color color, float borderScale = 1.0f,
                      bool fillCenter = true);
    // A triangle list (three vertices per triangle, so six per text character).
    void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices);
    // Quads of four vertices each (bottom-left, top-left, top-right, bottom-right), drawn indexed.
    void AddQuads(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices);
    // Vertices with explicit indices into them, three per triangle; a triangle with an index outside the
    // vertices is left out.
    void AddIndexed(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices,
                    std::span<const std::uint32_t> indices);
    // A laid-out text with its glyph atlas.
    void AddText(const TextMesh& text);

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    const std::vector<DrawCommand2D>& Commands() const { return m_Commands; }
    bool Empty() const { return m_Commands.empty(); }

private:
    // The command that the next indices join, opened anew when texture or clip changes.
    DrawCommand2D& CommandFor(const std::shared_ptr<Texture>& texture);

    std::vector<UIVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<DrawCommand2D> m_Commands;
    std::vector<Rect> m_ClipStack;
};

} // namespace engine
