#pragma once
#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

template <typename C> class ComponentFields;

// Merges the opaque meshes under its object into a few big ones when it starts, so hundreds of parts
// (a backdrop, a room's walls and furniture) cost a handful of draws. Parts that look alike apart from
// their colour share a mesh: the colour moves into the vertices. With a cell size the merge is cut into
// square cells on the ground (x, z), so the view still leaves out what it cannot see. The merged
// renderers are switched off; moving the batch's own object moves the merged meshes with it, but
// whatever changes a merged part afterwards no longer shows.
// Left as they are: transparent parts (drawn back to front one by one), changing meshes, and parts
// that may move or vanish: those under a Rigidbody or a behaviour (a component with per-frame hooks or
// contact callbacks) between them and the batch. Nothing is merged when no renderer runs.
class StaticBatch : public Component {
public:
    StaticBatch();
    std::string_view TypeName() const override { return "StaticBatch"; }

    // Side of a ground cell in world units; 0 merges everything of one look into one mesh.
    float CellSize() const { return m_CellSize; }
    void SetCellSize(float size) { m_CellSize = size; }

    void Start() override;

    // How many renderers were merged and how many meshes they became (0 and 0 before Start).
    std::size_t MergedRenderers() const { return m_Merged; }
    std::size_t Batches() const { return m_Batches; }

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<StaticBatch>& fields);

private:
    float m_CellSize = 0.0f;
    std::size_t m_Merged = 0;
    std::size_t m_Batches = 0;
};

} // namespace engine
