/*
 * Builds and caches a graphic's mesh and computes its fading tint. Setters mark the mesh dirty;
 * GetMesh rebuilds it on demand through OnPopulateMesh and then the modifiers on the same object.
 * The tint is kept apart from the vertex colour and worked out from the clock when asked, so a
 * fade needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

void Graphic::Awake() {
    GetOrAddRectTransform(GetGameObject());
}

void Graphic::SetColor(const Color& color) {
    if (m_Color != color) {
        m_Color = color;
        SetVerticesDirty();
    }
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() const {
    return GetOrAddRectTransform(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2) const {
    return true;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    // Starting from the tint at this moment lets a new fade take over a running one without a
    // jump.
    const Color now = TintColor();
    // Without useAlpha the fade keeps the alpha shown at its start.
    if (!useAlpha) {
        to.a = now.a;
    }
    m_Fade = {now, to, ignoreTimeScale ? Time::UnscaledTime() : Time::TimeSinceStart(), duration,
              ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    const Color now = TintColor();
    m_Fade = {now, Color(now.r, now.g, now.b, alpha),
              ignoreTimeScale ? Time::UnscaledTime() : Time::TimeSinceStart(), duration, ignoreTimeScale};
}

Color Graphic::TintColor() const {
    // No duration means the target applies at once; with the default fade that is white.
    if (m_Fade.duration <= 0) {
        return m_Fade.to;
    }
    const double now = m_Fade.unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
    // A fade of 0.5 s begun at 2.0 gives t = 0.2 at 2.1, a fifth of the way.
    const float t = static_cast<float>((now - m_Fade.start) / m_Fade.duration);
    return t >= 1.0f ? m_Fade.to : Lerp(m_Fade.from, m_Fade.to, std::max(0.0f, t));
}

const VertexHelper& Graphic::GetMesh() {
    const Rect rect = GetRectTransform().GetRect();
    if (m_Dirty || rect != m_MeshRect || MeshOutdated()) {
        m_MeshRect = rect;
        // Cleared before building, so a change requested during the build leads to another
        // rebuild.
        m_Dirty = false;
        m_Mesh.Clear();
        OnPopulateMesh(m_Mesh);
        for (IMeshModifier* modifier : GetGameObject().GetComponents<IMeshModifier>()) {
            auto* component = dynamic_cast<Component*>(modifier);
            // Modifiers that are disabled components are skipped; one that is no Component always
            // applies.
            if (component == nullptr || component->IsActiveAndEnabled()) {
                modifier->ModifyMesh(m_Mesh);
            }
        }
    }
    return m_Mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    AddQuad(vh, GetRectTransform().GetRect(), Rect(0, 0, 1, 1), m_Color);
}

void Graphic::AddQuad(VertexHelper& vh, const Rect& r, const Rect& uv, const Color& color) {
    const UIVertex quad[4] = {
        {{r.x, r.y}, {uv.x, uv.y}, color},
        {{r.x, r.YMax()}, {uv.x, uv.YMax()}, color},
        {{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, color},
        {{r.XMax(), r.y}, {uv.XMax(), uv.y}, color},
    };
    vh.AddUIVertexQuad(quad);
}

} // namespace engine
