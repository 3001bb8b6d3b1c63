/*
 * Finds the graphic on the effect's own object and marks its vertices dirty; without one, nothing
 * happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetGameObject().GetComponent<Graphic>();
}

void BaseMeshEffect::MarkDirty() const {
    if (Graphic* graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

} // namespace engine
