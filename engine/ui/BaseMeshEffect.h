#pragma once
#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Graphic;

// Base of mesh effects: a component beside a graphic that rewrites its mesh, and asks the graphic to
// rebuild when the effect is switched on or off or changes.
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    BaseMeshEffect() { SetWantsFrameHooks(false); }
    Graphic* GetGraphic() const;

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void MarkDirty() const;
};

} // namespace engine
