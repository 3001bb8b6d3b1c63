#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace upright {

// One decoded picture of a cross-promotion animation and how long it stays up.
struct GifFrame {
    std::shared_ptr<engine::Texture> texture;
    float delaySeconds = 0;
};

// A decoded animation; its textures are shared between the cache and the players.
struct GifAnimation {
    std::vector<GifFrame> frames;
    int loopCount = 0; // 0: endless
    int width = 0;
    int height = 0;
};

} // namespace upright
