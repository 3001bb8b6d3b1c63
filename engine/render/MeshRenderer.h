#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <typename C> class ComponentFields;

// Draws a mesh with a material at its object's placement.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    std::string_view TypeName() const override { return "MeshRenderer"; }

    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }
    // The material as shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        m_Material = std::move(material);
        m_OwnsMaterial = false;
    }
    // This renderer's own copy of its material, made on first use, so changes touch nothing else.
    Material& GetMaterial();
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool ReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    // Farthest a camera may be from the renderer's bounding sphere and still draw it, in world units; 0
    // draws it at any distance. A detail too small to read from afar costs its vertices all the same.
    float DrawDistance() const { return m_DrawDistance; }
    void SetDrawDistance(float distance) { m_DrawDistance = distance; }
    // Whether some camera of the current render system drew it in the last frame that system collected.
    bool IsVisible() const;
    // Called by the render system with the number of the frame in which a camera draws it.
    void MarkSeen(std::int64_t frame) { m_SeenFrame = frame; }

    void OnEnable() override;
    void OnDisable() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<MeshRenderer>& fields);

private:
    std::shared_ptr<Mesh> m_Mesh;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    float m_DrawDistance = 0.0f;
    std::int64_t m_SeenFrame = -1;
    // Where OnEnable put it in RenderWorld's list (it can only have moved nearer the front since).
    static constexpr std::size_t NOT_LISTED = ~std::size_t{0};
    std::size_t m_Listed = NOT_LISTED;
};

} // namespace engine
