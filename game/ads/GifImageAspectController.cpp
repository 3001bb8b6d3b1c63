/*
 * Fits the rectangle to stored animation proportions by recomputing one side from the other. A
 * call with a real size stores it and refits at once; Update, when m_fixOnUpdate is set, calls
 * without one to catch later resizing.
 */
#include "game/ads/GifImageAspectController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace upright {

UPRIGHT_COMPONENT(GifImageAspectController);

void GifImageAspectController::DescribeFields(engine::ComponentFields<GifImageAspectController>& fields) {
    fields.Field("fixOnUpdate", &GifImageAspectController::m_fixOnUpdate);
}

engine::RectTransform* GifImageAspectController::rectTransform() {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

void GifImageAspectController::FixAspectRatio(int originalWidth, int originalHeight) {
    bool forced = false;
    if (originalWidth > 0 && originalHeight > 0) {
        m_originalWidth = originalWidth;
        m_originalHeight = originalHeight;
        forced = true;
    } else if (m_originalWidth < 1 || m_originalHeight < 1) {
        return;
    }
    engine::RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 size = rect->SizeDelta();
    bool widthChanged = false;
    if (!forced) {
        if (size.x == m_lastSize.x && size.y == m_lastSize.y) {
            return;
        }
        widthChanged = size.x != m_lastSize.x;
    }
    const float w = static_cast<float>(m_originalWidth);
    const float h = static_cast<float>(m_originalHeight);
    // For a 200x100 animation in a rectangle 300 wide the height becomes 150; if only the height
    // is then set to 80, the width becomes 160.
    m_newSize = forced || widthChanged ? engine::Vector2{size.x, size.x / w * h}
                                       : engine::Vector2{size.y / h * w, size.y};
    rect->SetSizeDelta(m_newSize);
    // Read back, so the next refit compares against what the rectangle reports, not what was asked
    // for.
    m_lastSize = rect->SizeDelta();
}

void GifImageAspectController::Update() {
    if (m_fixOnUpdate) {
        FixAspectRatio(-1, -1);
    }
}

} // namespace upright
