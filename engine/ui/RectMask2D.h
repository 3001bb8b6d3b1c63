#pragma once
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

// Clips every graphic of its sub-tree (itself included) to its rectangle, for drawing and for pointer
// raycasts alike. Nested masks clip to the overlap of their rectangles.
class RectMask2D : public Component {
public:
    RectMask2D() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "RectMask2D"; }

    // The clip rectangle in screen pixels.
    Rect ClipRect() const;
    // True when no active mask from this object up to the canvas cuts the point away.
    static bool PassesMasks(const GameObject& object, Vector2 screenPoint);
};

} // namespace engine
