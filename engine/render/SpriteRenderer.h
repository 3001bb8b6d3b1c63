#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

template <typename C> class ComponentFields;

// Draws a sprite in the 3D world as a quad in its object's XY plane (facing a camera that looks along
// +Z), sized by the sprite's pixels per unit around its pivot, alpha-blended and unlit.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;
    std::string_view TypeName() const override { return "SpriteRenderer"; }

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(Sprite sprite);
    Color GetColor() const { return m_Material->color; }
    void SetColor(Color color) { m_Material->color = color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip);
    // Higher orders draw over lower ones at the same distance.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    const Mesh& QuadMesh() const { return *m_Mesh; }
    const Material& QuadMaterial() const { return *m_Material; }

    void OnEnable() override;
    void OnDisable() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<SpriteRenderer>& fields);

private:
    void Rebuild();

    Sprite m_Sprite;
    std::shared_ptr<Mesh> m_Mesh;
    std::shared_ptr<Material> m_Material;
    bool m_FlipX = false;
    bool m_FlipY = false;
    int m_SortingOrder = 0;
};

} // namespace engine
