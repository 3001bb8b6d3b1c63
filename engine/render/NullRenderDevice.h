#pragma once
#include "engine/render/IRenderDevice.h"

namespace engine {

// The device for headless runs: draws nothing, counts the draw calls and triangles the GL device would
// issue for the same frame (sky, shadow pass, items, 2D commands).
class NullRenderDevice : public IRenderDevice {
public:
    std::string_view Name() const override { return "null"; }
    bool Shows() const override { return false; }
    void Render(const RenderFrame& frame) override;
    // Nothing to read back: always false.
    bool ReadPixels(Bitmap& image) override;
    const RenderStats& Stats() const override { return m_Stats; }

private:
    RenderStats m_Stats;
};

} // namespace engine
