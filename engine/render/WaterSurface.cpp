#include "engine/render/WaterSurface.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

UPRIGHT_COMPONENT(WaterSurface);
namespace {
constexpr float TWO_PI = 6.283185307179586f;
// The second wave crosses the first at an angle and a shorter length, so the pattern does not repeat plainly.
const Vector2 FIRST_DIRECTION{1.0f, 0.0f};
const Vector2 SECOND_DIRECTION = glm::normalize(Vector2(0.6f, 0.8f));
constexpr float SECOND_SCALE = 0.61f;
} // namespace

WaterSurface::WaterSurface() : m_Material(std::make_shared<Material>()) {
    m_Material->color = Color(0.2f, 0.45f, 0.7f, 1.0f);
    SetGrid(20.0f, 20.0f, 40, 40);
}

void WaterSurface::SetGrid(float width, float depth, int columns, int rows) {
    // This is a new mesh, so a pointer kept from an earlier GetMesh call still refers to the old
    // grid. Before Awake there is no renderer to update, as Awake passes the mesh on itself.
    m_Mesh = MeshFactory::PlaneGrid(width, depth, columns, rows);
    m_Mesh->SetDynamic(true);
    if (HasAwoken()) {
        if (auto* renderer = GetComponent<MeshRenderer>()) {
            renderer->SetMesh(m_Mesh);
        }
    }
}

void WaterSurface::Awake() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = &GetGameObject().AddComponent<MeshRenderer>();
    }
    renderer->SetMesh(m_Mesh);
    renderer->SetSharedMaterial(m_Material);
    renderer->SetCastShadows(false);
    m_Renderer = Ref<MeshRenderer>(renderer);
}

float WaterSurface::HeightAt(float x, float z, float seconds) const {
    // The floor avoids dividing by zero.
    const float k = TWO_PI / std::max(m_Wavelength, 0.01f);
    const Vector2 p(x, z);
    const float first = std::sin(k * (glm::dot(FIRST_DIRECTION, p) - m_Speed * seconds));
    const float second = std::sin(k / SECOND_SCALE * (glm::dot(SECOND_DIRECTION, p) - m_Speed * seconds));
    // The weights add up to 1, so an amplitude of 0.15 keeps heights within -0.15 and 0.15.
    return m_Amplitude * (0.65f * first + 0.35f * second);
}

void WaterSurface::Animate(float seconds) {
    const float step = 0.05f;
    for (MeshVertex& vertex : m_Mesh->Vertices()) {
        const float x = vertex.position.x, z = vertex.position.z;
        const float h = HeightAt(x, z, seconds);
        vertex.position.y = h;
        // Normal from the slope in x and z.
        const float dx = (HeightAt(x + step, z, seconds) - h) / step;
        const float dz = (HeightAt(x, z + step, seconds) - h) / step;
        // The y part of 1 means the vector can never have zero length.
        vertex.normal = glm::normalize(Vector3(-dx, 1.0f, -dz));
    }
    m_Mesh->MarkChanged();
}

void WaterSurface::LateUpdate() {
    // The waves are scenery: a run that shows nothing (a null device, or no render system at all) keeps
    // the sea still, and so does a frame after one in which no camera drew it (out of view or beyond its
    // renderer's draw distance).
    if (!RenderSystem::Shows()) {
        return;
    }
    if (const MeshRenderer* renderer = m_Renderer.Get(); renderer != nullptr && !renderer->IsVisible()) {
        return;
    }
    Animate(static_cast<float>(Time::TimeSinceStart()));
}

} // namespace engine
