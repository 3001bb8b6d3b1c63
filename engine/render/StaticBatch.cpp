/*
 * Start walks the renderers under this object once, bakes each suitable part into the batch's
 * local space and sorts it into a Batch by its look and ground cell. Then each group becomes one
 * child object with its own MeshRenderer, and only after that are the source renderers switched
 * off. KeyOf decides what may share a mesh, StaysStill what may be merged at all. Parts that fail
 * a test are passed over and keep their own renderer.
 */
#include "engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

UPRIGHT_COMPONENT(StaticBatch);

namespace {

// What a merged mesh must share: everything a draw sets but the colour, which the vertices carry.
using BatchKey = std::tuple<const Texture*, float, float, float, int, bool, bool, float, float, bool, bool,
                            float, int, long, long>;

// Two renderers may merge only when all these values match, so a new per-draw setting belongs here
// and in Start, where the merged renderer gets its settings. Textures compare by address, so
// untextured parts group together under null.
BatchKey KeyOf(const MeshRenderer& renderer, const Material& material, long cellX, long cellZ) {
    return {material.texture.get(),
            material.emissive.r,
            material.emissive.g,
            material.emissive.b,
            static_cast<int>(material.blend),
            material.lit,
            material.receiveShadows,
            material.tiling.x,
            material.tiling.y,
            renderer.CastShadows(),
            renderer.ReceiveShadows(),
            renderer.DrawDistance(),
            renderer.GetGameObject().Layer(),
            cellX,
            cellZ};
}

// One group while it is being gathered. The renderer settings are read from the first part, which
// is enough because the key made them equal for the whole group.
struct Batch {
    const MeshRenderer* first = nullptr;
    std::shared_ptr<Material> material;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Rounds down rather than towards zero, so cells keep their size across the origin: with size 10,
// 25 gives 2, 5 gives 0 and -5 gives -1. A size of 0 or less puts everything into cell 0.
long CellOf(float coordinate, float size) {
    return size > 0.0f ? static_cast<long>(std::floor(coordinate / size)) : 0;
}

// Nothing on the way from the part up to the batch may move it or switch it off.
bool StaysStill(const GameObject& part, const GameObject& batch) {
    // The part's own components are checked too; the batch's are not, since the merged meshes
    // follow that object anyway.
    for (const GameObject* object = &part; object != nullptr && object != &batch;
         object = object->ParentObject()) {
        for (const auto& component : object->Components()) {
            if (component->WantsFrameHooks() || component->ContactCallbacks() != 0 ||
                component->TypeName() == "Rigidbody") {
                return false;
            }
        }
    }
    return true;
}

} // namespace

StaticBatch::StaticBatch() = default;

void StaticBatch::Start() {
    if (RenderSystem::Current() == nullptr) {
        return; // headless runs (the level verifier) draw nothing: merging would only cost time
    }
    const Matrix4 toBatch = GetTransform().WorldToLocalMatrix();
    std::map<BatchKey, Batch> batches;
    std::vector<MeshRenderer*> merged;
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        const std::shared_ptr<Mesh>& mesh = renderer->GetMesh();
        const std::shared_ptr<Material>& material = renderer->SharedMaterial();
        // The null tests stand before the calls that use the pointers, and the walk up the
        // hierarchy comes last so that cheaper tests can spare it.
        if (!renderer->IsEnabled() || !mesh || mesh->IsDynamic() || !material || material->IsTransparent() ||
            !StaysStill(renderer->GetGameObject(), GetGameObject())) {
            continue;
        }
        const Matrix4 world = renderer->GetTransform().LocalToWorldMatrix();
        const Matrix4 model = toBatch * world;
        const glm::mat3 linear(model);
        if (std::abs(glm::determinant(linear)) < 1e-12f) {
            continue; // squashed flat: nothing sensible to say about its normals
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled,
        // normal (1,1,0) turns to (0.5,1,0), still at right angles to the edge (1,-1,0), now
        // (2,-1,0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        // The cell comes from the centre of the mesh bounds in world space, so a part goes whole
        // into one cell even when it reaches into the next.
        const Vector3 center = world * Vector4((mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f, 1.0f);
        Batch& batch =
            batches[KeyOf(*renderer, *material, CellOf(center.x, m_CellSize), CellOf(center.z, m_CellSize))];
        if (!batch.first) {
            batch.first = renderer;
            // A copy, because turning the shared material white would recolour everything else
            // that uses it. White leaves the vertex colours below as the only tint.
            batch.material = std::make_shared<Material>(*material);
            batch.material->color = Color::White();
        }
        // Indices count from the start of their own mesh; after 4 vertices already gathered, index
        // 2 must become 6.
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        const Color tint = material->color;
        for (MeshVertex vertex : mesh->Vertices()) {
            vertex.position = Vector3(model * Vector4(vertex.position, 1.0f));
            vertex.normal = glm::normalize(normalMatrix * vertex.normal);
            vertex.color = {vertex.color.r * tint.r, vertex.color.g * tint.g, vertex.color.b * tint.b,
                            vertex.color.a * tint.a};
            batch.vertices.push_back(vertex);
        }
        for (std::uint32_t index : mesh->Indices()) {
            batch.indices.push_back(base + index);
        }
        merged.push_back(renderer);
    }
    for (auto& [key, batch] : batches) {
        // The counter both names the object and counts the meshes. Groups come in key order, which
        // starts with a texture address, so a number does not identify a certain look from run to
        // run.
        GameObject& object = GameObject::Create("Batch" + std::to_string(m_Batches++), &GetTransform());
        object.SetLayer(batch.first->GetGameObject().Layer());
        auto& renderer = object.AddComponent<MeshRenderer>(
            std::make_shared<Mesh>(std::move(batch.vertices), std::move(batch.indices)), batch.material);
        renderer.SetCastShadows(batch.first->CastShadows());
        renderer.SetReceiveShadows(batch.first->ReceiveShadows());
        renderer.SetDrawDistance(batch.first->DrawDistance());
    }
    for (MeshRenderer* renderer : merged) {
        renderer->SetEnabled(false);
    }
    m_Merged = merged.size();
}

} // namespace engine
