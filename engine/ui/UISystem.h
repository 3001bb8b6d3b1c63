#pragma once
#include "engine/core/RuntimeSystem.h"
#include "engine/render/IOverlayRenderer.h"

namespace engine {

class Runtime;
class DrawList2D;

// Lays out every canvas after the frame's late updates and draws them onto the 2D layer over the 3D
// scene, root canvases in sorting order. Registered with the runtime while it exists; the application
// adds it as an overlay of the render system (RenderSystem::AddOverlay).
class UISystem : public IRuntimeSystem, public IOverlayRenderer {
public:
    explicit UISystem(Runtime& runtime);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void OnLateUpdate() override;
    void RenderOverlay(DrawList2D& list) override;
    // Lays out and draws every root canvas into the list (what a rendered frame does).
    static void BuildDrawList(DrawList2D& list);

private:
    Runtime& m_Runtime;
};

} // namespace engine
