/*
 * Turns a node's anchors, pivot, size delta and anchored position into a rectangle and a local x
 * and y on its Transform. Setters store the new value, raise the shared size counter when the
 * rectangle is affected, then write positions through ApplyLayout or ApplyPosition. Rectangles are
 * worked out lazily from the parent chain and cached against a stamp shared by all nodes, so the
 * counter must go up before the layout runs. Moves made directly on the Transform are folded back
 * into the anchored position by SyncFromTransform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

UPRIGHT_COMPONENT(RectTransform);

void RectTransform::Awake() {
    // A new node may be the parent some node's rectangle was worked out without.
    SizesChanged();
    ApplyLayout();
}

void RectTransform::OnDestroy() {
    SizesChanged();
}

RectTransform::LayoutStamp RectTransform::CurrentLayoutStamp() {
    return {s_SizeChanges, Transform::ParentChanges()};
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SyncFromTransform();
    m_AnchorMin = anchor;
    // Must come before ApplyLayout: the layout reads GetRect, and with an unchanged stamp the
    // children would be placed against the old cached rectangle.
    SizesChanged();
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SyncFromTransform();
    m_AnchorMax = anchor;
    SizesChanged();
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    m_AnchorMin = min;
    m_AnchorMax = max;
    SizesChanged();
    ApplyLayout();
}

// The anchored position is kept, so the rectangle shifts around the pivot. With the anchors apart
// the reference point moves too, since AnchorReference places it between them by the pivot.
void RectTransform::SetPivot(Vector2 pivot) {
    SyncFromTransform();
    m_Pivot = pivot;
    SizesChanged();
    ApplyLayout();
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return m_AnchoredPosition;
}

// Both coordinates are replaced, so no sync is needed first. The size stays the same and children
// are placed relative to this node, so neither the counter nor the descendants are touched.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    m_AnchoredPosition = position;
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    SyncFromTransform();
    m_SizeDelta = size;
    SizesChanged();
    ApplyLayout();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - m_SizeDelta * m_Pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + m_SizeDelta * (Vector2(1, 1) - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    m_SizeDelta -= change;
    m_AnchoredPosition += change * (Vector2(1, 1) - m_Pivot);
    SizesChanged();
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    m_SizeDelta += change;
    m_AnchoredPosition += change * m_Pivot;
    SizesChanged();
    ApplyLayout();
}

// Takes the part the anchors already span off the wanted size. In a parent 800 wide with anchors
// at 0.25 and 0.75, a width of 500 leaves a size delta of 500 - 400 = 100. Any axis other than 0
// means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    SyncFromTransform();
    const Vector2 parent = ParentSize();
    const int a = axis == 0 ? 0 : 1;
    m_SizeDelta[a] = size - parent[a] * (m_AnchorMax[a] - m_AnchorMin[a]);
    SizesChanged();
    ApplyLayout();
}

void RectTransform::Stretch() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
    SizesChanged();
    ApplyLayout();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                 Vector2 anchoredPosition, Vector2 sizeDelta) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_Pivot = pivot;
    m_AnchoredPosition = anchoredPosition;
    m_SizeDelta = sizeDelta;
    // Makes the sync inside ApplyLayout skip this node; otherwise a Transform move since the last
    // layout would replace the anchored position just given.
    m_Written = false;
    SizesChanged();
    ApplyLayout();
}

// Compares the Transform's present parent with the one seen at the last lookup, so reparenting is
// noticed without a notification.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    RectTransform* cached = m_CachedParentRect.Get();
    // Only a found parent rect is remembered: a parent may gain one later.
    if (m_ParentCached && parent == m_CachedParent && cached != nullptr) {
        return cached;
    }
    cached = parent ? parent->GetComponent<RectTransform>() : nullptr;
    m_CachedParent = parent;
    m_CachedParentRect = Ref<RectTransform>(cached);
    m_ParentCached = true;
    return cached;
}

// Zero at a UI root, where the anchors then add nothing and the size delta is the whole size.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2(0, 0);
}

Rect RectTransform::ParentRectLocal() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

// Asks the parent for its size, which may recurse up to the root; the stamp check ends the climb
// at the first node still up to date. A size of 200 by 100 with pivot (0.5, 0) gives x -100, y 0,
// width 200, height 100.
Rect RectTransform::GetRect() const {
    const LayoutStamp now = CurrentLayoutStamp();
    if (m_RectKnown && m_RectStamp == now) {
        return m_Rect;
    }
    const Vector2 size = ParentSize() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    m_Rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    m_RectStamp = now;
    m_RectKnown = true;
    return m_Rect;
}

// The point, in the parent's space, from which the anchored position is measured. For a parent 200
// wide with pivot 0.5, anchors 0 to 1 and own pivot 0.25, x is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRectLocal();
    const Vector2 anchor = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return parent.Min() + parent.Size() * anchor;
}

void RectTransform::SyncFromTransform() const {
    const Vector3& local = GetTransform().LocalPosition();
    const Vector2 current(local.x, local.y);
    if (m_Written && current != m_WrittenLocal) {
        // Subtracts the reference of the last layout, not a fresh one, because the move was made
        // from where that layout put the node. Recording the new local position keeps a later sync
        // from undoing changes made to the anchored position in between.
        m_AnchoredPosition = current - m_WrittenReference;
        m_WrittenLocal = current;
    }
}

void RectTransform::ApplyPosition() {
    Transform& transform = GetTransform();
    const Vector2 reference = AnchorReference();
    const Vector2 position = reference + m_AnchoredPosition;
    const Vector3& local = transform.LocalPosition();
    if (local.x != position.x || local.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    // Recorded even when the Transform already held this position, since the reference may have
    // changed while the sum did not.
    m_WrittenLocal = position;
    m_WrittenReference = reference;
    m_Written = true;
}

void RectTransform::ApplyLayout() {
    // Counted here and not in the recursive step, so a whole tree adds one.
    ++s_LayoutPasses;
    ApplyLayoutBelow();
}

void RectTransform::ApplyLayoutBelow() {
    // Takes in an outside move before ApplyPosition, which would otherwise put the node back at
    // its old place. The walk goes on only through children that have a rect transform.
    SyncFromTransform();
    ApplyPosition();
    for (const UINodeParts::Child& child : Parts().children) {
        if (RectTransform* rect = child.rect.Get()) {
            rect->ApplyLayoutBelow();
        }
    }
}

// The order is bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Matrix4 world = GetTransform().LocalToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(world * Vector4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.y)};
}

// For a rotated node this is larger than the node itself: a 100 by 100 square turned by 45 degrees
// gives bounds about 141 wide.
Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    // Overlay canvases put screen pixels in world x and y; a ray along z meets the node's plane.
    const Matrix4 toLocal = GetTransform().WorldToLocalMatrix();
    const Vector3 a(toLocal * Vector4(screen, 0, 1));
    const Vector3 b(toLocal * Vector4(screen, 1, 1));
    const Vector3 direction = b - a;
    if (std::abs(direction.z) < 1e-6f) {
        return false;
    }
    // Solves for local z = 0 along the ray: with a.z = -2 and b.z = 2, t is 0.5, halfway between
    // the two points. When the method returns false, the output is left untouched.
    const float t = -a.z / direction.z;
    local = Vector2(a + direction * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

RectTransform& GetOrAddRectTransform(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

} // namespace engine
