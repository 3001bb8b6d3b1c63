#pragma once
#include "engine/core/Math.h"

namespace engine {

// One vertex of the 2D layer: a position in screen pixels (origin bottom-left, y up), a texture
// coordinate (0,0 is the texture's bottom-left) and a colour multiplied with the texture.
struct UIVertex {
    Vector2 position{0, 0};
    Vector2 uv{0, 0};
    Color color{};
};

} // namespace engine
