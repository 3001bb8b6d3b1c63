#include "engine/ui/Outline.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

UPRIGHT_COMPONENT(Outline);

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) {
        return;
    }
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const std::size_t count = stream.size();
    const Vector2 d = EffectDistance();
    // Each pass puts its copy before everything so far; the original ends up last, drawn on top.
    ApplyShadow(stream, EffectColor(), 0, count, d.x, d.y);
    ApplyShadow(stream, EffectColor(), count, 2 * count, d.x, -d.y);
    ApplyShadow(stream, EffectColor(), 2 * count, 3 * count, -d.x, d.y);
    ApplyShadow(stream, EffectColor(), 3 * count, 4 * count, -d.x, -d.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine
