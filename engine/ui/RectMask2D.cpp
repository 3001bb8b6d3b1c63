/*
 * Finds a mask's clip rectangle and tests a screen point against the masks above an object.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UPRIGHT_COMPONENT(RectMask2D);

Rect RectMask2D::ClipRect() const {
    // WorldRect gives axis-aligned bounds, so a rotated mask clips to its corners' bounding box,
    // not to its turned outline.
    return GetOrAddRectTransform(GetGameObject()).WorldRect();
}

bool RectMask2D::PassesMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* node = &object; node != nullptr; node = node->ParentObject()) {
        const RectMask2D* mask = node->GetComponent<RectMask2D>();
        if (mask && mask->IsActiveAndEnabled() && !mask->ClipRect().Contains(screenPoint)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
