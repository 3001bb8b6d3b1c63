/*
 * Copies the rendered frame into plain RGB bytes, three per pixel with the top row first, and
 * saves the same frame as a PNG. At() reads those bytes back by screen point, so it has to use the
 * same row order and offset formula that CaptureScreen writes with.
 */
#include "tests/game/ui/ScreenShot.h"

#include <algorithm>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace upright::test {

// Flips y, as rows count from the top: in a shot 720 high, y = 0 reads row 719. Points outside
// read the nearest edge pixel; the shot must hold at least one pixel.
engine::Color ScreenShot::At(engine::Vector2 point) const {
    const int x = std::clamp(static_cast<int>(point.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(point.y), 0, height - 1);
    const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[o] / 255.0f, rgb[o + 1] / 255.0f, rgb[o + 2] / 255.0f, 1.0f};
}

bool CaptureScreen(engine::RenderSystem& render, const std::string& pngPath, ScreenShot& shot) {
    // Kept for the process: its destructor's name is shared with the UI image's.
    static engine::Image* image = new engine::Image;
    // A failed capture or save returns before the shot is touched.
    if (!render.CaptureScreen(*image) || !engine::SavePng(*image, pngPath)) {
        return false;
    }
    shot.width = image->width;
    shot.height = image->height;
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const engine::Color c = image->GetPixel(x, y);
            const std::size_t o = (static_cast<std::size_t>(y) * shot.width + x) * 3;
            // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128, not 127.
            shot.rgb[o] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
            shot.rgb[o + 1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
            shot.rgb[o + 2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
        }
    }
    return true;
}

void SetOverlay(engine::RenderSystem& render, engine::IOverlayRenderer* overlay, bool on) {
    if (on) {
        render.AddOverlay(overlay);
    } else {
        render.RemoveOverlay(overlay);
    }
}

} // namespace upright::test
