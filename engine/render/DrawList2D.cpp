/*
 * Collects a frame's 2D triangles into one vertex list, one index list and a list of draw
 * commands. Every shape is reduced to triangles or quads and ends in AddIndexed, which applies the
 * clip test, picks a command through CommandFor and rebases the indices. A command records the
 * clip in force when it is opened, so later pushes and pops do not alter what was already added.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {
// Appends the corners in the order AddQuads relies on, each position paired with the matching uv
// corner. It does not clear the output, so several cells can gather in one vector.
void QuadVertices(std::vector<UIVertex>& out, const Rect& rect, const Rect& uv, Color color) {
    out.push_back({rect.Min(), uv.Min(), color});
    out.push_back({{rect.x, rect.YMax()}, {uv.x, uv.YMax()}, color});
    out.push_back({rect.Max(), uv.Max(), color});
    out.push_back({{rect.XMax(), rect.y}, {uv.XMax(), uv.y}, color});
}
} // namespace

void DrawList2D::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Commands.clear();
    m_ClipStack.clear();
}

void DrawList2D::PushClipRect(const Rect& rect) {
    // A nested clip can only narrow the one around it; popping brings the outer one back
    // unchanged.
    m_ClipStack.push_back(m_ClipStack.empty() ? rect : m_ClipStack.back().Intersect(rect));
}

void DrawList2D::PopClipRect() {
    if (!m_ClipStack.empty()) {
        m_ClipStack.pop_back();
    }
}

DrawCommand2D& DrawList2D::CommandFor(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& used = texture ? texture : Texture::White();
    const bool clipped = HasClip();
    const Rect clip = CurrentClip();
    if (!m_Commands.empty()) {
        DrawCommand2D& last = m_Commands.back();
        // Only the last command is tried, which keeps the draw order: textures A, B, A give three
        // commands, since merging the two A runs would move one across B. The rectangles matter
        // only when clipping is on.
        if (last.texture == used && last.clipped == clipped && (!clipped || last.clip == clip)) {
            return last;
        }
    }
    DrawCommand2D command;
    command.texture = used;
    command.clipped = clipped;
    command.clip = clip;
    // Indices are only ever appended, and only to the newest command, so each command covers one
    // unbroken run from here.
    command.firstIndex = static_cast<std::uint32_t>(m_Indices.size());
    m_Commands.push_back(command);
    return m_Commands.back();
}

void DrawList2D::AddIndexed(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // Everything clipped away costs nothing.
    if (HasClip() && (CurrentClip().width <= 0 || CurrentClip().height <= 0)) {
        return;
    }
    // Remembered to tell below whether CommandFor opened a new command or returned an existing
    // one.
    const std::size_t commandsBefore = m_Commands.size();
    DrawCommand2D& command = CommandFor(texture);
    // Callers count indices from 0 within their own vertices; with 4 vertices already stored,
    // index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    // A triangle with an index outside the vertices is dropped whole, so the rest stay aligned.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        m_Indices.insert(m_Indices.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        command.indexCount += 3;
    }
    // A new command whose triangles were all dropped is removed, so Empty() stays true when
    // nothing can be drawn. A joined command already holds indices and is kept.
    if (m_Commands.size() > commandsBefore && command.indexCount == 0) {
        m_Commands.pop_back();
    }
}

void DrawList2D::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices) {
    // Rounds down to whole triangles: 8 vertices give 6.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    std::vector<std::uint32_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        indices[i] = static_cast<std::uint32_t>(i);
    }
    AddIndexed(texture, vertices.first(count), indices);
}

void DrawList2D::AddQuads(const std::shared_ptr<Texture>& texture, std::span<const UIVertex> vertices) {
    const std::size_t quads = vertices.size() / 4;
    std::vector<std::uint32_t> indices;
    indices.reserve(quads * 6);
    for (std::uint32_t q = 0; q < quads; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from b to b + 2; the second quad gets 4, 5, 6, 6, 7, 4.
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    AddIndexed(texture, vertices.first(quads * 4), indices);
}

void DrawList2D::AddRect(const Rect& rect, Color color) {
    // With no texture, CommandFor substitutes the white one, leaving just the vertex colour.
    AddImage(nullptr, rect, Rect(0, 0, 1, 1), color);
}

void DrawList2D::AddImage(const std::shared_ptr<Texture>& texture, const Rect& rect, const Rect& uv,
                          Color color) {
    std::vector<UIVertex> quad;
    QuadVertices(quad, rect, uv, color);
    AddQuads(texture, quad);
}

void DrawList2D::AddSprite(const Sprite& sprite, const Rect& rect, Color color) {
    AddImage(sprite.texture, rect, sprite.UvRect(), color);
}

void DrawList2D::AddNineSlice(const Sprite& sprite, const Rect& rect, Color color, float borderScale,
                              bool fillCenter) {
    // The texture's size is needed below to turn border pixels into uv, so without it, or without
    // borders, the sprite is simply stretched.
    if (!sprite.HasBorder() || !sprite.texture) {
        AddSprite(sprite, rect, color);
        return;
    }
    // Borders in screen pixels, scaled down together when the rect is too small for them.
    float left = sprite.border.x * borderScale;
    float bottom = sprite.border.y * borderScale;
    float right = sprite.border.z * borderScale;
    float top = sprite.border.w * borderScale;
    // Borders of 20 and 20 in a rect 30 wide get k = 0.75 and become 15 each, leaving a middle
    // column of no width. The second test prevents a division by zero.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cuts per axis bound three columns and three rows; the uv cuts below line up with them
    // index by index.
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float tw = static_cast<float>(sprite.texture->Width());
    const float th = static_cast<float>(sprite.texture->Height());
    const Rect& r = sprite.rect;
    // These use the unscaled border, so borderScale and shrinking change the size on screen but
    // not which part of the picture is shown. A border of 8 in a 64-wide texture, from r.x = 0,
    // cuts at 0.125.
    const float us[4] = {r.x / tw, (r.x + sprite.border.x) / tw, (r.XMax() - sprite.border.z) / tw,
                         r.XMax() / tw};
    const float vs[4] = {r.y / th, (r.y + sprite.border.y) / th, (r.YMax() - sprite.border.w) / th,
                         r.YMax() / th};
    std::vector<UIVertex> quads;
    // Nine cells of four vertices.
    quads.reserve(36);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) {
                continue;
            }
            const Rect cell = Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // Skips cells squeezed to nothing, and the edge cells of sides that have no border.
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            QuadVertices(quads, cell, Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}),
                         color);
        }
    }
    // Submitting the cells together puts the whole sprite in one command.
    AddQuads(sprite.texture, quads);
}

void DrawList2D::AddText(const TextMesh& text) {
    // The mesh already holds three vertices per triangle in its own texture; an empty text adds no
    // command.
    AddTriangles(text.texture, text.vertices);
}

} // namespace engine
