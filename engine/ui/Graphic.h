#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
template <typename C> class ComponentFields;

// Base of everything a canvas draws: a colour, a mesh built in the node's own space, the texture it
// samples and whether pointer raycasts may stop on it. Components on the same object that implement
// IMeshModifier rewrite the mesh after it is built.
class Graphic : public Component {
public:
    Graphic() { SetWantsFrameHooks(false); }
    // The fields every graphic has, for the DescribeFields of graphics (definition in UIFields.h).
    template <typename C> static void DescribeGraphicFields(ComponentFields<C>& fields);

    const Color& GetColor() const { return m_Color; }
    virtual void SetColor(const Color& color);
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // A material that replaces the default look: its colour tints, its texture (if any) replaces ours.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    virtual void SetMaterial(std::shared_ptr<Material> material);
    // The texture the mesh's uvs point into (a white pixel for untextured graphics).
    virtual std::shared_ptr<Texture> MainTexture() const { return Texture::White(); }

    RectTransform& GetRectTransform() const;
    // The nearest canvas up the hierarchy, or nullptr.
    Canvas* GetCanvas() const;

    // Asks for the mesh to be built again before it is next drawn.
    virtual void SetVerticesDirty() { m_Dirty = true; }
    bool IsVerticesDirty() const { return m_Dirty; }
    // Sizes the node to its content's own size (sprite or texture pixels); nothing for plain graphics.
    virtual void SetNativeSize() {}
    // A last say on whether a point already inside the rect hits (the base: always).
    virtual bool Raycast(Vector2 screenPoint) const;

    // The tint that selectable transitions fade (multiplied over the colour when drawing).
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color TintColor() const;

    // The mesh in the node's own space, modifiers applied; rebuilt when dirty or when the rect changed.
    const VertexHelper& GetMesh();

protected:
    void Awake() override;
    void OnEnable() override { SetVerticesDirty(); }
    // True when the last mesh is stale for a reason of the graphic's own (a text's font atlas restarted).
    virtual bool MeshOutdated() const { return false; }
    // Builds the mesh; the base fills the rect with the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The rect's quad with the given uv rectangle, coloured.
    static void AddQuad(VertexHelper& vh, const Rect& rect, const Rect& uv, const Color& color);

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;

private:
    struct Fade {
        Color from = Color::White();
        Color to = Color::White();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };

    mutable Ref<RectTransform> m_Rect;
    VertexHelper m_Mesh;
    Rect m_MeshRect{};
    bool m_Dirty = true;
    Fade m_Fade;
};

} // namespace engine
