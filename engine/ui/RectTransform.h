#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/UINodeParts.h"

namespace engine {

template <typename C> class ComponentFields;

// The placement of a UI node inside its parent's rectangle. The node's rectangle is spanned between two
// anchors (fractions of the parent's rectangle), grown by sizeDelta and placed so that its pivot sits at
// anchoredPosition from the anchors' reference point. Scale and rotation are the Transform's; this
// component drives the Transform's local x and y, and picks up moves made through the Transform.
class RectTransform : public Component {
public:
    RectTransform() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "RectTransform"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<RectTransform>& fields);
    void Awake() override;
    void OnDestroy() override;

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot);
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Size beyond the span between the anchors (the whole size when both anchors meet).
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Sets width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors at both corners of the parent with no offsets: fills the parent.
    void Stretch();
    // Sets every placement value at once (one layout pass instead of five).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                      Vector2 sizeDelta);

    // The rectangle in this node's own space (the pivot is the origin). Worked out again only after a
    // change to some node's size or to the hierarchy (LayoutStamp), so a frame that moves nothing reads it.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in world space, counter-clockwise from the bottom-left.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners (screen pixels for overlay canvases).
    Rect WorldRect() const;
    // Where a screen point lands in this node's plane, in its own space; false if the plane is edge-on.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The parent's rect transform, or nullptr at a UI root.
    RectTransform* ParentRect() const;
    // Writes the placement into the Transform, for this node and its descendants. Every setter does this
    // at once for what it changed, so only a change of screen or of parents leaves a layout to redo.
    void ApplyLayout();

    // What sizes and parents of rect transforms were when something was last worked out from them: two
    // equal stamps mean no node's rectangle or parent changed in between.
    struct LayoutStamp {
        std::uint64_t sizes = 0;
        std::uint64_t parents = 0;
        friend bool operator==(const LayoutStamp&, const LayoutStamp&) = default;
    };
    static LayoutStamp CurrentLayoutStamp();
    // Counts layouts of whole trees (ApplyLayout calls on any node), so tests can see a pass was skipped.
    static std::uint64_t LayoutPasses() { return s_LayoutPasses; }
    // The node's graphics, groups, mask and children, kept up to date (for drawing and raycasts).
    const UINodeParts& Parts() const {
        m_Parts.Refresh(GetGameObject());
        return m_Parts;
    }

private:
    Vector2 ParentSize() const;
    Rect ParentRectLocal() const;
    Vector2 AnchorReference() const;
    void SyncFromTransform() const;
    void ApplyPosition();
    void ApplyLayoutBelow();
    // A value that shapes this node's rectangle (and so its children's) changed.
    static void SizesChanged() { ++s_SizeChanges; }

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    mutable Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};
    // What the last layout wrote, to tell our own writes from moves made through the Transform.
    mutable Vector2 m_WrittenLocal{0, 0};
    mutable Vector2 m_WrittenReference{0, 0};
    mutable bool m_Written = false;
    // The parent's rect transform, looked up again only when the parent changes.
    mutable const Transform* m_CachedParent = nullptr;
    mutable Ref<RectTransform> m_CachedParentRect;
    mutable bool m_ParentCached = false;
    mutable UINodeParts m_Parts;
    mutable Rect m_Rect{};
    mutable LayoutStamp m_RectStamp{};
    mutable bool m_RectKnown = false;
    static inline std::uint64_t s_SizeChanges = 1;
    static inline std::uint64_t s_LayoutPasses = 0;
};

// The rect transform of an object, added when it has none.
RectTransform& GetOrAddRectTransform(GameObject& object);

} // namespace engine
