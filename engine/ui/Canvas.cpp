/*
 * Tracks the enabled canvases, fits root canvases to the screen, and walks each one's object tree
 * depth first, either to append graphics to a draw list or to collect raycast hits. Both walks
 * hand group state down by value and visit graphics before children, so hits are found in drawing
 * order and then reversed to put the topmost first. The root list and each layout are kept until
 * the counters or sizes they were made for change. Layout has to run before drawing or raycasting
 * for rectangles to match the current screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GrayTextures.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UPRIGHT_COMPONENT(Canvas);
namespace {

// A function-local static exists from its first use, whatever the order of static initialization.
// The pointers do not own their canvases, so disabling and destroying must both remove them.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t g_NextSequence = 1;

// What the groups above a node pass down to it.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// With 0.5 coming from above, a group of alpha 0.8 yields 0.4, or 0.8 if it ignores parent groups.
// Once blocksRaycasts is false it stays false further down, until a group that ignores its parents
// resets it. Disabled groups have no effect.
Inherited ApplyGroups(const UINodeParts& parts, Inherited state) {
    for (std::size_t i = 0; i < parts.groupCount; ++i) {
        CanvasGroup* group = parts.groups[i];
        if (group->IsActiveAndEnabled()) {
            if (group->IgnoreParentGroups()) {
                state = Inherited{};
            }
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    return state;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawGraphic(Graphic& graphic, const Matrix4& world, float alpha, DrawList2D& list,
                 std::vector<UIVertex>& scratch) {
    const VertexHelper& mesh = graphic.GetMesh();
    if (mesh.CurrentIndexCount() == 0) {
        return;
    }
    Color tint = graphic.TintColor();
    // Group alpha multiplies the graphic's own: 0.5 under a group at 0.5 draws at 0.25. A material
    // then multiplies its colour in, and its texture, if set, replaces the graphic's.
    tint.a *= alpha;
    std::shared_ptr<Texture> texture = graphic.MainTexture();
    if (const auto& material = graphic.GetMaterial()) {
        tint = Multiply(tint, material->color);
        if (material->texture) {
            texture = material->texture;
        }
    }
    if (tint.a <= 0.0f) {
        return;
    }
    const bool gray = graphic.IsGrayscale();
    if (gray) {
        texture = GrayTextureOf(texture);
    }
    // The buffer is shared by every graphic in the walk, so its contents last only until the next
    // one is drawn.
    scratch.clear();
    scratch.reserve(mesh.Vertices().size());
    // Local z is 0 and overlay canvases have no perspective, so the 2D affine part of the matrix suffices.
    const Vector2 ax(world[0]);
    // Matrix columns 0, 1 and 3 are the x axis, the y axis and the translation. At scale 2 with
    // origin (100, 50), vertex (10, 5) lands on (120, 60).
    const Vector2 ay(world[1]);
    const Vector2 origin(world[3]);
    for (const UIVertex& vertex : mesh.Vertices()) {
        const Vector2 p = ax * vertex.position.x + ay * vertex.position.y + origin;
        Color color = Multiply(vertex.color, tint);
        if (gray) {
            // The weights add up to 1, so white stays white, while pure red becomes 0.299 in all
            // three channels. Alpha is kept.
            const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
            color = Color(luma, luma, luma, color.a);
        }
        scratch.push_back({p, vertex.uv, color});
    }
    list.AddIndexed(texture ? texture : Texture::White(), scratch, mesh.Indices());
}

// The parts of a node: cached on its rect transform, scanned afresh for a node without one.
const UINodeParts& PartsOf(const GameObject& node, const RectTransform* rect, UINodeParts& scratch) {
    // The result refers either to the rect transform's cache or to scratch, so the caller's
    // scratch must outlive its use.
    if (rect) {
        return rect->Parts();
    }
    scratch = UINodeParts::Scan(node);
    return scratch;
}

const RectTransform* RectOf(const UINodeParts::Child& child) {
    const RectTransform* rect = child.rect.Get();
    return rect ? rect : child.transform->GetComponent<RectTransform>();
}

void DrawNode(const GameObject& node, const RectTransform* rect, const Matrix4& world, Inherited state,
              DrawList2D& list, std::vector<UIVertex>& scratch) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    UINodeParts uncached;
    const UINodeParts& parts = PartsOf(node, rect, uncached);
    state = ApplyGroups(parts, state);
    // Decided once, so the push and the pop always match. The mask also clips graphics on its own
    // node.
    const bool clips = parts.mask != nullptr && parts.mask->IsActiveAndEnabled();
    if (clips) {
        list.PushClipRect(parts.mask->ClipRect());
    }
    if (state.alpha > 0.0f) {
        for (std::size_t i = 0; i < parts.graphicCount; ++i) {
            if (parts.graphics[i]->IsActiveAndEnabled()) {
                DrawGraphic(*parts.graphics[i], world, state.alpha, list, scratch);
            }
        }
        for (std::size_t i = 0; i < parts.children.size(); ++i) {
            const UINodeParts::Child& child = parts.children[i];
            // The child's local matrix goes on the right, so it applies first and the parent's
            // world matrix after it.
            DrawNode(child.transform->GetGameObject(), RectOf(child), world * child.transform->LocalMatrix(),
                     state, list, scratch);
        }
    }
    if (clips) {
        list.PopClipRect();
    }
}

void RaycastNode(const GameObject& node, const RectTransform* rect, Inherited state, Vector2 point,
                 int sortingOrder, int& depth, std::vector<RaycastResult>& hits) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    UINodeParts uncached;
    const UINodeParts& parts = PartsOf(node, rect, uncached);
    state = ApplyGroups(parts, state);
    if (parts.mask && parts.mask->IsActiveAndEnabled() && !parts.mask->ClipRect().Contains(point)) {
        return; // nothing below a mask can be hit outside it
    }
    for (std::size_t i = 0; i < parts.graphicCount; ++i) {
        Graphic* graphic = parts.graphics[i];
        if (!graphic->IsActiveAndEnabled()) {
            continue;
        }
        // Counts active graphics even when the point misses them, so depth reflects drawing order
        // and not the number of hits. Alpha is not tested here: a fully transparent graphic can
        // still take a raycast.
        ++depth;
        if (state.blocksRaycasts && graphic->RaycastTarget() &&
            graphic->GetRectTransform().ContainsScreenPoint(point) && graphic->Raycast(point)) {
            hits.push_back({&graphic->GetGameObject(), graphic, sortingOrder, depth, point});
        }
    }
    for (std::size_t i = 0; i < parts.children.size(); ++i) {
        const UINodeParts::Child& child = parts.children[i];
        RaycastNode(child.transform->GetGameObject(), RectOf(child), state, point, sortingOrder, depth, hits);
    }
}

} // namespace

Canvas::~Canvas() {
    std::erase(Enabled(), this);
    ++s_Changes;
}

void Canvas::OnEnable() {
    // Clears the valid flag, so the next UpdateLayout cannot match and must lay out again.
    m_LaidOutFor = {};
    // Assigned only on the first enable: a canvas switched off and on again keeps its place among
    // equal sorting orders.
    if (m_Sequence == 0) {
        m_Sequence = g_NextSequence++;
    }
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) {
        Enabled().push_back(this);
    }
    ++s_Changes;
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
    ++s_Changes;
}

float Canvas::ScaleFactor() const {
    // Only the scaler lookup is cached. The screen size is read on every call, so a resize shows
    // at once.
    if (m_ScalerFor != Component::ListenerChanges()) {
        m_Scaler = Ref<CanvasScaler>(GetGameObject().GetComponent<CanvasScaler>());
        m_ScalerFor = Component::ListenerChanges();
    }
    const CanvasScaler* scaler = m_Scaler.Get();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().ParentObject();
    // The search starts at the parent so that this canvas does not find itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::UpdateLayout() {
    const bool root = IsRootCanvas();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const float scale = root ? ScaleFactor() : 1.0f;
    const LaidOutFor now{true, screen, scale, Transform::ParentChanges()};
    if (m_LaidOutFor == now) {
        return;
    }
    RectTransform& rect = GetOrAddRectTransform(GetGameObject());
    if (!root) {
        rect.ApplyLayout();
    } else {
        Transform& transform = GetTransform();
        if (transform.LocalScale() != Vector3(scale, scale, scale)) {
            transform.SetLocalScale({scale, scale, scale});
        }
        // On a 1920 x 1080 screen at scale 2 the rectangle is 960 x 540 units, centred at (960,
        // 540). The local scale of 2 brings it back to the full screen in pixels.
        const Vector2 size = screen / scale;
        // Placement is written only when something differs; otherwise the existing values are just
        // laid out again.
        if (rect.SizeDelta() != size || rect.AnchoredPosition() != screen * 0.5f ||
            rect.AnchorMin() != Vector2(0, 0) || rect.AnchorMax() != Vector2(0, 0) ||
            rect.Pivot() != Vector2(0.5f, 0.5f)) {
            rect.SetPlacement({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, size);
        } else {
            rect.ApplyLayout();
        }
    }
    // Read after the layout: adding the rect transform may not re-parent, but be exact about it.
    m_LaidOutFor = {true, screen, scale, Transform::ParentChanges()};
}

void Canvas::BuildDrawList(DrawList2D& list) const {
    static thread_local std::vector<UIVertex> scratch;
    DrawNode(GetGameObject(), GetGameObject().GetComponent<RectTransform>(),
             GetTransform().LocalToWorldMatrix(), Inherited{}, list, scratch);
}

void Canvas::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    int depth = 0;
    const std::size_t first = results.size();
    RaycastNode(GetGameObject(), GetGameObject().GetComponent<RectTransform>(), Inherited{}, screenPoint,
                m_SortingOrder, depth, results);
    // Reverses only the hits added by this call, leaving those already in results from other
    // canvases in place.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    // Which canvases are roots, and their order, change only with a canvas or the hierarchy.
    static std::vector<Canvas*> roots;
    static std::uint64_t canvasesFor = ~std::uint64_t{0};
    static std::uint64_t hierarchyFor = ~std::uint64_t{0};
    // Both counters must match: one covers canvases and their sorting order, the other components
    // and parents, which decide who is a root.
    if (canvasesFor == s_Changes && hierarchyFor == Component::ListenerChanges()) {
        return roots;
    }
    canvasesFor = s_Changes;
    hierarchyFor = Component::ListenerChanges();
    roots.clear();
    for (Canvas* canvas : Enabled()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->m_SortingOrder != b->m_SortingOrder ? a->m_SortingOrder < b->m_SortingOrder
                                                      : a->m_Sequence < b->m_Sequence;
    });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->UpdateLayout();
    }
}

std::vector<RaycastResult> Canvas::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    const std::vector<Canvas*>& roots = RootCanvases();
    // Roots are in drawing order, so walking backwards puts the hits of a canvas with order 10
    // before those of one with order 0.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        (*it)->Raycast(screenPoint, results);
    }
    return results;
}

} // namespace engine
