#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename C> class ComponentFields;

enum class ProceduralShape { Box, Cylinder, Sphere, Capsule, Plane, Lathe };

// Gives its object's MeshRenderer one of the MeshFactory shapes, built when it wakes (so templates can
// name shapes instead of mesh files). Adds a MeshRenderer when the object has none.
class ProceduralMesh : public Component {
public:
    ProceduralMesh();
    std::string_view TypeName() const override { return "ProceduralMesh"; }

    ProceduralShape Shape() const { return m_Shape; }
    void SetShape(ProceduralShape shape) { m_Shape = shape; }
    // Box: the box's size; Plane: x by z.
    Vector3 Size() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float Height() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }
    // Around the axis (cylinder, sphere, capsule, lathe), or plane cells along x.
    int Segments() const { return m_Segments; }
    void SetSegments(int segments) { m_Segments = segments; }
    // Sphere and capsule rings, or plane cells along z.
    int Rings() const { return m_Rings; }
    void SetRings(int rings) { m_Rings = rings; }
    // Lathe: (radius, height) points from bottom to top.
    std::vector<Vector2> Profile() const { return m_Profile; }
    void SetProfile(std::vector<Vector2> profile) { m_Profile = std::move(profile); }

    // Builds the shape and hands it to the MeshRenderer (Awake does this).
    void Rebuild();
    void Awake() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<ProceduralMesh>& fields);

private:
    ProceduralShape m_Shape = ProceduralShape::Box;
    Vector3 m_Size{1, 1, 1};
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int m_Segments = 24;
    int m_Rings = 12;
    std::vector<Vector2> m_Profile;
};

} // namespace engine
