/*
 * Turns the shape fields into a mesh through MeshFactory when the component wakes, and hands it to
 * the MeshRenderer on the same object. The setters only store their values, so a change made after
 * waking shows once Rebuild runs again.
 */
#include "engine/render/ProceduralMesh.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

UPRIGHT_COMPONENT(ProceduralMesh);

ProceduralMesh::ProceduralMesh() {
    SetWantsFrameHooks(false);
}

void ProceduralMesh::Awake() {
    Rebuild();
}

void ProceduralMesh::Rebuild() {
    std::shared_ptr<Mesh> mesh;
    switch (m_Shape) {
    case ProceduralShape::Box:
        mesh = MeshFactory::Box(m_Size);
        break;
    case ProceduralShape::Cylinder:
        mesh = MeshFactory::Cylinder(m_Radius, m_Height, m_Segments);
        break;
    case ProceduralShape::Sphere:
        mesh = MeshFactory::Sphere(m_Radius, m_Segments, m_Rings);
        break;
    case ProceduralShape::Capsule:
        mesh = MeshFactory::Capsule(m_Radius, m_Height, m_Segments, m_Rings);
        break;
    case ProceduralShape::Plane:
        mesh = MeshFactory::PlaneGrid(m_Size.x, m_Size.z, m_Segments, m_Rings);
        break;
    case ProceduralShape::Lathe:
        mesh = MeshFactory::Lathe(m_Profile, m_Segments);
        break;
    }
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    // Looked up on each rebuild rather than remembered, so a renderer that is already there keeps
    // its material and shadow settings, and a second Rebuild adds no second renderer.
    if (!renderer) {
        renderer = &GetGameObject().AddComponent<MeshRenderer>();
    }
    renderer->SetMesh(std::move(mesh));
}

} // namespace engine
