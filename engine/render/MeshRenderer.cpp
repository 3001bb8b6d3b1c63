/*
 * Keeps a renderer in RenderWorld's list while it is enabled, remembering its position there for
 * removal, and gives it a private material on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

namespace engine {

UPRIGHT_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer() {
    SetWantsFrameHooks(false);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : m_Mesh(std::move(mesh)), m_Material(std::move(material)) {
    SetWantsFrameHooks(false);
}

Material& MeshRenderer::GetMaterial() {
    // The copy is made once and then returned by later calls; without a material, a default one is
    // created.
    if (!m_OwnsMaterial) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        m_OwnsMaterial = true;
    }
    return *m_Material;
}

bool MeshRenderer::IsVisible() const {
    const RenderSystem* render = RenderSystem::Current();
    // m_SeenFrame starts at -1 and must equal the latest collected frame, so one missed frame
    // makes it invisible.
    return render != nullptr && m_SeenFrame == render->CollectedFrames();
}

// A safety net: OnDisable normally takes it off the list already.
MeshRenderer::~MeshRenderer() {
    if (m_Listed != NOT_LISTED) {
        RenderWorld::Remove(RenderWorld::MeshRenderers(), this, m_Listed);
    }
}

void MeshRenderer::OnEnable() {
    // A repeated enable must not list it twice.
    if (m_Listed == NOT_LISTED) {
        m_Listed = RenderWorld::Append(RenderWorld::MeshRenderers(), this);
    }
}
void MeshRenderer::OnDisable() {
    RenderWorld::Remove(RenderWorld::MeshRenderers(), this, m_Listed);
    m_Listed = NOT_LISTED;
}

} // namespace engine
