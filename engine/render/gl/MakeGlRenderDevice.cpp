/*
 * Creates the GL device and hands it over only when ready; a failed one is destroyed here.
 */
#include "engine/render/gl/MakeGlRenderDevice.h"

#include "engine/render/gl/GlRenderDevice.h"

namespace engine::gl {

std::unique_ptr<IRenderDevice> MakeGlRenderDevice(bool es) {
    auto device = std::make_unique<GlRenderDevice>(es);
    if (!device->IsReady()) {
        return nullptr;
    }
    return device;
}

} // namespace engine::gl
