#pragma once
// The render layer's bitmap and the UI's image element share a name, so screenshots are taken in a file
// of their own and handed over as plain pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class RenderSystem;
class IOverlayRenderer;
} // namespace engine

namespace upright::test {

struct ScreenShot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The colour at a point in screen pixels from the bottom-left.
    engine::Color At(engine::Vector2 point) const;
};

// Reads the last rendered frame back and saves it as a PNG; false (and an empty shot) when it cannot.
bool CaptureScreen(engine::RenderSystem& render, const std::string& pngPath, ScreenShot& shot);
// Adds or removes a 2D overlay of the render system.
void SetOverlay(engine::RenderSystem& render, engine::IOverlayRenderer* overlay, bool on);

} // namespace upright::test
