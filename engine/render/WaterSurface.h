#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <typename C> class ComponentFields;

class MeshRenderer;

// A waving sea: a grid in its object's XZ plane whose vertices move every frame (two crossing sine
// waves, in game time), drawn by a MeshRenderer it adds to its object. The waves rest while no camera
// draws the surface.
class WaterSurface : public Component {
public:
    WaterSurface();
    std::string_view TypeName() const override { return "WaterSurface"; }

    // Size in local units and cells per side; rebuilds the grid.
    void SetGrid(float width, float depth, int columns, int rows);
    float Amplitude() const { return m_Amplitude; }
    void SetAmplitude(float amplitude) { m_Amplitude = amplitude; }
    float Wavelength() const { return m_Wavelength; }
    void SetWavelength(float wavelength) { m_Wavelength = wavelength; }
    // Wave crests travel this many units per second.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    Material& GetMaterial() { return *m_Material; }
    const Material& GetMaterial() const { return *m_Material; }
    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    // Moves the vertices to the waves at a time in seconds (LateUpdate does this each frame).
    void Animate(float seconds);
    // Height of the surface above the object's origin at local (x, z) and a time.
    float HeightAt(float x, float z, float seconds) const;

    void Awake() override;
    void LateUpdate() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<WaterSurface>& fields);

private:
    std::shared_ptr<Mesh> m_Mesh;
    std::shared_ptr<Material> m_Material;
    Ref<MeshRenderer> m_Renderer;
    float m_Amplitude = 0.15f;
    float m_Wavelength = 4.0f;
    float m_Speed = 1.2f;
};

} // namespace engine
