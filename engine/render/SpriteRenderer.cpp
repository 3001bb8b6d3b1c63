/*
 * Keeps a four-vertex quad and an unlit transparent material in step with a sprite. The
 * constructor and the setters for sprite and flips call Rebuild, which refills the same mesh and
 * material objects; the colour lives in the material and needs no rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

UPRIGHT_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer()
    : m_Mesh(std::make_shared<Mesh>()), m_Material(std::make_shared<Material>()) {
    // StaticBatch takes a component with frame hooks for one that may move its object, and would
    // leave meshes on or below it unmerged.
    SetWantsFrameHooks(false);
    m_Material->blend = BlendMode::Transparent;
    m_Material->lit = false;
    m_Material->receiveShadows = false;
    Rebuild();
}

void SpriteRenderer::SetSprite(Sprite sprite) {
    m_Sprite = std::move(sprite);
    Rebuild();
}

void SpriteRenderer::SetFlipX(bool flip) {
    m_FlipX = flip;
    Rebuild();
}

void SpriteRenderer::SetFlipY(bool flip) {
    m_FlipY = flip;
    Rebuild();
}

void SpriteRenderer::Rebuild() {
    m_Material->texture = m_Sprite.texture;
    const float ppu = m_Sprite.pixelsPerUnit > 0 ? m_Sprite.pixelsPerUnit : 100.0f;
    const Vector2 size = m_Sprite.rect.Size() / ppu;
    // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot
    // span (-1, -0.5) to (1, 0.5).
    const Vector2 min = -m_Sprite.pivot * size;
    const Vector2 max = min + size;
    Rect uv = m_Sprite.UvRect();
    float u0 = uv.XMin(), u1 = uv.XMax(), v0 = uv.YMin(), v1 = uv.YMax();
    // Swapping texture coordinates instead of corners keeps the winding and the covered area, even
    // with an off-centre pivot.
    if (m_FlipX) {
        std::swap(u0, u1);
    }
    if (m_FlipY) {
        std::swap(v0, v1);
    }
    const Vector3 normal(0, 0, -1);
    std::vector<MeshVertex> vertices = {
        {{min.x, min.y, 0}, normal, {u0, v0}, Color::White()},
        {{min.x, max.y, 0}, normal, {u0, v1}, Color::White()},
        {{max.x, max.y, 0}, normal, {u1, v1}, Color::White()},
        {{max.x, min.y, 0}, normal, {u1, v0}, Color::White()},
    };
    m_Mesh->Set(std::move(vertices), {0, 1, 2, 2, 3, 0});
}

// A safety net: OnDisable normally takes it off the list already.
SpriteRenderer::~SpriteRenderer() {
    RenderWorld::Remove(RenderWorld::SpriteRenderers(), this);
}

void SpriteRenderer::OnEnable() {
    RenderWorld::Add(RenderWorld::SpriteRenderers(), this);
}
void SpriteRenderer::OnDisable() {
    RenderWorld::Remove(RenderWorld::SpriteRenderers(), this);
}

} // namespace engine
