#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

Light::Light() {
    SetWantsFrameHooks(false);
}
void Light::OnEnable() {
    RenderWorld::Add(RenderWorld::Lights(), this);
}
void Light::OnDisable() {
    RenderWorld::Remove(RenderWorld::Lights(), this);
}

} // namespace engine
