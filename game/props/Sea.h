#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

namespace upright {

// Waves the mesh of its object's renderer in game time: every vertex rises and falls by a sine of the
// time and its own x and z (Cycle), or by two such sines (Amplitude). The mesh is shared, so every
// renderer that draws it waves along. Where nothing is shown, or no camera drew it last frame, it rests.
class Sea : public engine::Component {
public:
    enum class Superposition { Cycle = 0, Amplitude = 1 };

    std::string_view TypeName() const override { return "Sea"; }
    static void DescribeFields(engine::ComponentFields<Sea>& fields);

    // The mesh being waved, once started.
    const std::shared_ptr<engine::Mesh>& WavedMesh() const { return m_Mesh; }
    // Moves the vertices to the waves at t seconds.
    void Wave(float t);

    void Start() override;
    void Update() override;

private:
    float amplitude = 1;
    float speed = 3;
    Superposition superposition = Superposition::Cycle;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    std::shared_ptr<engine::Mesh> m_Mesh;
    std::vector<engine::Vector3> m_Rest;
    std::vector<engine::Vector3> m_Working;
};

} // namespace upright
