#pragma once
#include "engine/core/RuntimeSystem.h"
#include "engine/render/IOverlayRenderer.h"

namespace engine {

class Runtime;
class DrawList2D;
class RenderSystem;

// Lays out every canvas after the frame's late updates and draws them onto the 2D layer over the 3D
// scene, root canvases in sorting order. Registered with the runtime (and as an overlay of the render
// system, when given one) while it exists, so it must go before them. Registers the UI component types.
class UISystem : public IRuntimeSystem, public IOverlayRenderer {
public:
    explicit UISystem(Runtime& runtime, RenderSystem* render = nullptr);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void OnLateUpdate() override;
    void RenderOverlay(DrawList2D& list) override;
    // Lays out and draws every root canvas into the list (what a rendered frame does).
    static void BuildDrawList(DrawList2D& list);

private:
    Runtime& m_Runtime;
    RenderSystem* m_Render;
};

} // namespace engine
