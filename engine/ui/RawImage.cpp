/*
 * Builds the quad for a textured graphic and marks its vertices dirty when the texture or uv
 * rectangle changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

UPRIGHT_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    m_UvRect = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!m_Texture) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    // Collapsing the anchors makes sizeDelta the whole size: a 200-pixel-wide texture with uv
    // width 0.5 gives 100.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({m_Texture->Width() * m_UvRect.width, m_Texture->Height() * m_UvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    AddQuad(vh, GetRectTransform().GetRect(), m_UvRect, m_Color);
}

} // namespace engine
