#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

template <typename C> class ComponentFields;

class CanvasScaler;
class DrawList2D;
class Graphic;

// One pointer raycast hit: the graphic's object, the graphic, and where it lies in drawing order.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    // Position in the canvas's drawing order; higher draws later (on top).
    int depth = 0;
    Vector2 screenPosition{0, 0};
    bool IsValid() const { return gameObject != nullptr; }
};

// The root of a UI tree drawn over the 3D scene (screen-space overlay). A root canvas fills the screen:
// its rectangle is the screen divided by its CanvasScaler's factor, so children lay out in reference
// units and world space is screen pixels. Graphics draw depth first in sibling order; canvases by sorting
// order. A canvas below another canvas is drawn as part of its parent's tree.
class Canvas : public Component {
public:
    Canvas() { SetWantsFrameHooks(false); }
    ~Canvas() override;
    std::string_view TypeName() const override { return "Canvas"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Canvas>& fields);

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        if (m_SortingOrder != order) {
            m_SortingOrder = order;
            ++s_Changes;
        }
    }
    // Screen pixels per canvas unit (from the CanvasScaler, 1 without one).
    float ScaleFactor() const;
    // No canvas above this one.
    bool IsRootCanvas() const;

    // Fits the root rectangle to the screen and writes the layout of the whole tree, when the screen, the
    // scale or the hierarchy changed since the last time (setters lay out what they change themselves).
    void UpdateLayout();
    // Appends this canvas's graphics to a draw list, in drawing order.
    void BuildDrawList(DrawList2D& list) const;
    // Every graphic that takes a raycast at the point, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // Enabled root canvases, in drawing order (sorting order, then creation order). The list is kept and
    // made again by a later call once canvases or the hierarchy changed: walk it without calling again.
    static const std::vector<Canvas*>& RootCanvases();
    // Lays out every root canvas that needs it (each frame after the late updates and before drawing).
    static void ForceUpdateCanvases();
    // Raycasts every root canvas; topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the last layout was made for; the same again means nothing to lay out.
    struct LaidOutFor {
        bool valid = false;
        Vector2 screen{0, 0};
        float scale = 0;
        std::uint64_t parents = 0;
        friend bool operator==(const LaidOutFor&, const LaidOutFor&) = default;
    };

    // Counts canvases coming, going and changing their order, so the root list is made again only then
    // (or when the hierarchy changes).
    static inline std::uint64_t s_Changes = 0;
    int m_SortingOrder = 0;
    std::uint64_t m_Sequence = 0;
    LaidOutFor m_LaidOutFor;
    // The object's scaler, looked up again once a component or a parent changes anywhere.
    mutable Ref<CanvasScaler> m_Scaler;
    mutable std::uint64_t m_ScalerFor = ~std::uint64_t{0};
};

} // namespace engine
