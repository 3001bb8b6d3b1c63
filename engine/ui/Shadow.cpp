/*
 * Puts a tinted, shifted copy of a graphic's mesh underneath it. The setters store a value and
 * mark the mesh dirty; ModifyMesh then expands the mesh into a triangle stream, lets ApplyShadow
 * add the copy, and writes the stream back. The vertex count doubles with each pass.
 */
#include "engine/ui/Shadow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

UPRIGHT_COMPONENT(Shadow);

void Shadow::SetEffectColor(Color color) {
    m_EffectColor = color;
    MarkDirty();
}
void Shadow::SetEffectDistance(Vector2 distance) {
    m_EffectDistance = distance;
    MarkDirty();
}
void Shadow::SetUseGraphicAlpha(bool use) {
    m_UseGraphicAlpha = use;
    MarkDirty();
}

// Needs start <= end <= stream.size(); afterwards the originals begin at end.
void Shadow::ApplyShadow(std::vector<UIVertex>& stream, Color color, std::size_t start, std::size_t end,
                         float x, float y) const {
    std::vector<UIVertex> copy(stream.begin() + static_cast<std::ptrdiff_t>(start),
                               stream.begin() + static_cast<std::ptrdiff_t>(end));
    for (UIVertex& vertex : copy) {
        vertex.position += Vector2(x, y);
        // A 0.5 effect alpha over a 0.5 vertex alpha gives 0.25.
        const float alpha = m_UseGraphicAlpha ? color.a * vertex.color.a : color.a;
        vertex.color = Color(color.r, color.g, color.b, alpha);
    }
    // The copy goes in front of the originals in the stream, so it draws underneath them.
    stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(start), copy.begin(), copy.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) {
        return;
    }
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, m_EffectColor, 0, stream.size(), m_EffectDistance.x, m_EffectDistance.y);
    // Without the clear, the original mesh would be there twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine
