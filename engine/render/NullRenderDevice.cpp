/*
 * Tallies draw calls and triangles for a frame by walking its shadow casters, each view's sky,
 * opaque and transparent items, and the 2D overlay, without drawing.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
bool HasShadowLight(const RenderFrame& frame) {
    // Looks at the first light alone, so a directional shadow light further down the list adds no
    // shadow pass.
    return !frame.lights.empty() && frame.lights.front().type == LightType::Directional &&
           frame.lights.front().shadows;
}
} // namespace

void NullRenderDevice::Render(const RenderFrame& frame) {
    std::int64_t calls = 0;
    std::int64_t triangles = 0;
    const auto count = [&](const DrawItem& item) {
        // Items without a mesh or indices cost nothing; a box with 36 indices adds one call and 12
        // triangles.
        if (item.mesh && !item.mesh->Indices().empty()) {
            ++calls;
            triangles += static_cast<std::int64_t>(item.mesh->Indices().size() / 3);
        }
    };
    if (HasShadowLight(frame)) {
        for (const DrawItem& item : frame.shadowCasters) {
            count(item);
        }
    }
    for (const CameraView& view : frame.views) {
        if (view.clear == CameraClear::SkyGradient) {
            ++calls;
            ++triangles;
        }
        for (const DrawItem& item : view.opaque) {
            count(item); // depth first, as the GL device draws them
            count(item);
        }
        for (const DrawItem& item : view.transparent) {
            count(item);
        }
    }
    if (frame.overlay) {
        for (const DrawCommand2D& command : frame.overlay->Commands()) {
            ++calls;
            triangles += command.indexCount / 3;
        }
    }
    // Calls and triangles are replaced for each frame, while framesRendered keeps growing.
    m_Stats.drawCalls = calls;
    m_Stats.triangles = triangles;
    ++m_Stats.framesRendered;
}

bool NullRenderDevice::ReadPixels(Bitmap& image) {
    image = Bitmap{};
    return false;
}

} // namespace engine
