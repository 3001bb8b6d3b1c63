/*
 * Keeps one list per kind of render component in a function-local static, built on first call, so
 * a component can register during static initialisation too; the lists hold plain pointers and own
 * nothing.
 */
#include "engine/render/RenderWorld.h"

namespace engine {

std::vector<Camera*>& RenderWorld::Cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<Light*>& RenderWorld::Lights() {
    static std::vector<Light*> list;
    return list;
}
std::vector<MeshRenderer*>& RenderWorld::MeshRenderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
std::vector<SpriteRenderer*>& RenderWorld::SpriteRenderers() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
std::vector<ParticleSystem*>& RenderWorld::ParticleSystems() {
    static std::vector<ParticleSystem*> list;
    return list;
}

} // namespace engine
