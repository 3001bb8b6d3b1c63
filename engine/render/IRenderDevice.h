#pragma once
#include <cstdint>
#include <string_view>

#include "engine/platform/Bitmap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Counts from the last rendered frame (draw calls, triangles) and since the device started (the rest).
struct RenderStats {
    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t framesRendered = 0;
    // Since the device started: whole texture uploads, and uploads of just a changed region.
    std::int64_t textureUploads = 0;
    std::int64_t partialTextureUploads = 0;
};

// The rendering server: takes a complete description of one frame and draws it. Backends: the GL
// device (engine/render/gl) and the null device, which draws nothing and counts.
// Meshes and textures are uploaded lazily, keyed by their ids and versions.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    // "gl" or "null".
    virtual std::string_view Name() const = 0;
    // False for a device that puts nothing on a screen: work done only for the eye can be skipped.
    virtual bool Shows() const { return true; }
    // Draws the frame into the current surface (3D views, then the 2D layer on top).
    virtual void Render(const RenderFrame& frame) = 0;
    // Reads back the last rendered frame as RGB; false when this device cannot.
    virtual bool ReadPixels(Bitmap& image) = 0;
    virtual const RenderStats& Stats() const = 0;
};

} // namespace engine
