#pragma once

namespace engine {

class DrawList2D;

// Something that draws on the 2D layer above the 3D scene (the UI's canvases). Registered with
// RenderSystem::AddOverlay; called once per rendered frame, in order, after the 3D scene is collected.
class IOverlayRenderer {
public:
    virtual ~IOverlayRenderer() = default;
    // Adds this frame's 2D draws to the list (screen pixels, origin bottom-left, y up).
    virtual void RenderOverlay(DrawList2D& list) = 0;
};

} // namespace engine
