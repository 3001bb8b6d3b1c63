#include "engine/render/Light.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

UPRIGHT_COMPONENT(Light);

Light::Light() {
    SetWantsFrameHooks(false);
}
// A safety net: OnDisable normally takes it off the list already.
Light::~Light() {
    RenderWorld::Remove(RenderWorld::Lights(), this);
}

void Light::OnEnable() {
    RenderWorld::Add(RenderWorld::Lights(), this);
}
void Light::OnDisable() {
    RenderWorld::Remove(RenderWorld::Lights(), this);
}

} // namespace engine
