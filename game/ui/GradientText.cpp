/*
 * Recolours a text mesh after it has been built. ModifyMesh unpacks the mesh into a triangle
 * stream, lets ModifyVertices colour it and puts it back.
 */
#include "game/ui/GradientText.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace upright {

UPRIGHT_COMPONENT(GradientText);

void GradientText::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ModifyVertices(stream);
    // The stream holds the whole mesh, so the old vertices must go first or the glyphs would be
    // there twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void GradientText::ModifyVertices(std::vector<engine::UIVertex>& vertexList) const {
    for (std::size_t start = 0; start + 6 <= vertexList.size(); start += 6) {
        float bottom = vertexList[start].position.y;
        float top = bottom;
        for (std::size_t i = start; i < start + 6; ++i) {
            bottom = std::min(bottom, vertexList[i].position.y);
            top = std::max(top, vertexList[i].position.y);
        }
        const float height = top - bottom;
        for (std::size_t i = start; i < start + 6; ++i) {
            // With bottom 10 and top 30, a vertex at 20 gets t = 0.5. A glyph without height takes
            // bottomColor instead of dividing by zero.
            const float t = height > 0 ? (vertexList[i].position.y - bottom) / height : 0.0f;
            vertexList[i].color = engine::Lerp(bottomColor, topColor, t);
        }
    }
}

} // namespace upright
