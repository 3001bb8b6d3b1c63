/*
 * Displaces a mesh's vertices by sines of time and position. Start copies the resting positions,
 * and Update hands the game time to Wave, which computes every height afresh from that copy.
 * Because nothing is added to the previous frame's result, errors do not build up and skipped
 * frames do no harm.
 */
#include "game/props/Sea.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace upright {

UPRIGHT_COMPONENT(Sea);

void Sea::DescribeFields(engine::ComponentFields<Sea>& fields) {
    fields.Field("amplitude", &Sea::amplitude)
        .Field("speed", &Sea::speed)
        .Enum("superposition", &Sea::superposition,
              {{"Cycle", Superposition::Cycle}, {"Amplitude", Superposition::Amplitude}});
}

void Sea::Start() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    m_Renderer = engine::Ref<engine::MeshRenderer>(renderer);
    m_Mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // Without a renderer or mesh m_Mesh stays null, and Wave then returns at once.
    if (!m_Mesh) {
        return;
    }
    m_Mesh->SetDynamic(true);
    m_Rest.clear();
    for (const engine::MeshVertex& vertex : m_Mesh->Vertices()) {
        m_Rest.push_back(vertex.position);
    }
    m_Working = m_Rest;
}

void Sea::Update() {
    // Scenery, as the engine's water surface: still where nothing is shown (headless, a null device) and
    // after a frame in which no camera drew it.
    if (!engine::RenderSystem::Shows()) {
        return;
    }
    if (const engine::MeshRenderer* renderer = m_Renderer.Get();
        renderer != nullptr && !renderer->IsVisible()) {
        return;
    }
    Wave(static_cast<float>(engine::Time::TimeSinceStart()));
}

void Sea::Wave(float t) {
    // The loops below index the mesh and the saved positions together, so a mesh whose vertex
    // count changed since Start is left alone.
    if (!m_Mesh || m_Mesh->Vertices().size() != m_Rest.size()) {
        return;
    }
    const float phase = t * speed;
    for (std::size_t i = 0; i < m_Rest.size(); ++i) {
        const engine::Vector3& rest = m_Rest[i];
        float y = rest.y;
        if (superposition == Superposition::Cycle) {
            // Vertices with the same x + z move together, giving diagonal waves no higher than
            // amplitude.
            y += amplitude * std::sin(phase + rest.x + rest.z);
        } else {
            // The two sines add up, so the swing reaches twice the amplitude: with amplitude 1 a
            // vertex can move 2 up or down.
            y += amplitude * std::sin(phase + rest.x) + amplitude * std::sin(phase + rest.z);
        }
        m_Working[i] = engine::Vector3(rest.x, y, rest.z);
    }
    std::vector<engine::MeshVertex>& vertices = m_Mesh->Vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = m_Working[i];
    }
    m_Mesh->MarkChanged();
}

} // namespace upright
