#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/platform/Bitmap.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/IOverlayRenderer.h"
#include "engine/render/IRenderDevice.h"

namespace engine {

class Runtime;

// Draws the scene each frame (OnRender): collects cameras, lights, mesh and sprite renderers and
// particle systems into a RenderFrame (mesh renderers outside a camera's view left out), lets the overlays
// (the UI) fill the 2D layer, and hands it all to the device. Works the same on the GL and the null device.
class RenderSystem : public IRuntimeSystem {
public:
    // Registers with the runtime (so it is current while that runtime is); also registers the render asset
    // loaders and the render components for templates.
    RenderSystem(Runtime& runtime, std::unique_ptr<IRenderDevice> device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current runtime's render system, or nullptr (the rule in RuntimeSystem.h).
    static RenderSystem* Current();
    // Whether the current runtime puts its frames on a screen: it has a render system and that system's
    // device shows. Work done only for the eye asks this.
    static bool Shows();

    IRenderDevice& Device() { return *m_Device; }
    // Overlays are not owned and draw in the order they were added.
    void AddOverlay(IOverlayRenderer* overlay);
    void RemoveOverlay(IOverlayRenderer* overlay);
    // This frame's 2D layer: cleared when a frame is collected, then filled by the overlays in order.
    DrawList2D& Overlay() { return m_Overlay; }

    void OnRender() override;
    // Collects and draws one frame now (what OnRender does).
    void RenderNow();
    // The last rendered frame as RGB, read back from the device; false (after logging why) when the
    // device cannot (the null device) or nothing was rendered yet. Call before the window presents.
    bool CaptureScreen(Bitmap& image);
    // The frame description last handed to the device (for tests and tools).
    const RenderFrame& LastFrame() const { return m_Frame; }
    // How many frames were collected so far; the last one's number is what MeshRenderer::IsVisible asks.
    std::int64_t CollectedFrames() const { return m_Collected; }

private:
    void Collect();

    Runtime& m_Runtime;
    std::unique_ptr<IRenderDevice> m_Device;
    std::vector<IOverlayRenderer*> m_Overlays;
    DrawList2D m_Overlay;
    RenderFrame m_Frame;
    std::int64_t m_Collected = 0;
};

} // namespace engine
